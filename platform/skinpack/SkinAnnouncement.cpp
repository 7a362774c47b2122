#include "platform/skinpack/SkinAnnouncement.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/skinpack/SkinFormBody.h"
#include "platform/skinpack/SkinnedControl.h"

void AnnounceSkin(SkinDrawing* drawing) {
  for (TForm* form : TForm::Existing()) {
    if (form->Loading()) continue;
    // The body first: a label's colour depends on the section behind it.
    SkinFormBody::Apply(*form, drawing);
    for (TControl* control : form->Controls()) {
      if (auto* skinned = dynamic_cast<SkinnedControl*>(control)) skinned->SkinChanged(drawing);
    }
  }
}
