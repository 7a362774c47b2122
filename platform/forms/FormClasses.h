// Registers the classes a form layout may name: the layer's controls, the file dialogs and
// the skin manager's classes. Safe to call more than once; reading a form calls it.
#pragma once

void RegisterFormClasses();
