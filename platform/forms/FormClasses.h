// Registers the classes of the forms layer that a form layout may name (the file dialogs).
// Safe to call more than once; the forms unit and reading a form call it. Libraries above
// forms register their own classes from their units.
#pragma once

void RegisterFormClasses();
