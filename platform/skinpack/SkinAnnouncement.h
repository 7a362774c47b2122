// The announcement of the default manager's skin: when its drawing is made (the skin comes into
// use) or ends, every form that exists, has finished loading and is not being destroyed is
// told, and then every control on it: the form's body takes the skin (SkinFormBody) and each
// skinned control looks up its section (SkinnedControl).
#pragma once

class SkinDrawing;

// drawing: the skin now in use; null when it has gone.
void AnnounceSkin(SkinDrawing* drawing);
