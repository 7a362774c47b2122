// The skin component pack's unit. Linked into a program, it starts after the forms unit: it
// registers the pack's classes that layouts name (the skinned controls, TsSkinManager,
// TsStoredSkin) with the class registry, and when a command-line argument, lower-cased, is
// "/acver", it shows the pack's version in a box drawn without a skin (no skin manager exists
// yet); the start goes on once the box is closed.
#pragma once

// Registers the pack's classes; safe to call more than once. Programs get this from the
// pack's unit; tests that read layouts without starting the runtime call it themselves.
void RegisterSkinPackClasses();
