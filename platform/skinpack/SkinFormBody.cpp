/*
 * Dresses a form through a child object of its client area, which both remembers the form's own
 * colour and filters its paint events. Apply deletes the earlier child before making another, so
 * that a client has one at most.
 */
#include "platform/skinpack/SkinFormBody.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/forms/Forms.h"
#include "platform/skinpack/SkinDrawing.h"
#include "platform/skinpack/SkinStyle.h"

namespace {

SkinFormBody* BodyOf(const QWidget* client) {
  return client->findChild<SkinFormBody*>(QString(), Qt::FindDirectChildrenOnly);
}

TColor FromQColor(const QColor& color) {
  // TColor holds red in the low byte: red 255, green 128, blue 0 give 255 + 128 * 256 = 33023.
  return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

}  // namespace

SkinFormBody::SkinFormBody(TForm& form, TColor ownColor)
    : QObject(form.ClientArea()), form_(form), ownColor_(ownColor) {
  form.ClientArea()->installEventFilter(this);
}

void SkinFormBody::Apply(TForm& form, SkinDrawing* drawing) {
  QWidget* client = form.ClientArea();
  SkinFormBody* body = BodyOf(client);
  if (body != nullptr) {
    // The form's own colour returns first; otherwise the next body would save the old skin's
    // colour as the form's own.
    form.SetColor(body->ownColor_);
    delete body;
  }
  SetSkinSection(*client, "");
  if (drawing == nullptr) return;
  body = new SkinFormBody(form, form.Color());
  const std::optional<QColor> color =
      drawing->Painter().FillColor(BuiltSkin::kGlobalSection, SkinState::kNormal);
  if (color && drawing->Skin().Settings().ValueExists(BuiltSkin::kGlobalSection, "COLOR")) {
    form.SetColor(FromQColor(*color));
  }
  if (drawing->Painter().SectionExists(kSection)) SetSkinSection(*client, kSection);
  client->update();
}

bool SkinFormBody::eventFilter(QObject* watched, QEvent* event) {
  SkinDrawing* drawing = SkinDrawing::Current();
  if (event->type() == QEvent::Paint && watched == form_.ClientArea() && drawing != nullptr) {
    QWidget* client = form_.ClientArea();
    if (SkinSectionOf(client) == kSection) {
      QPainter painter(client);
      drawing->Painter().PaintFill(painter, client->rect(), kSection, SkinState::kNormal);
    }
  }
  // False passes the event on, so the client still paints itself after the fill.
  return false;
}
