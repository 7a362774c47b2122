// Registers the skin layer's classes that layouts name (TsSkinManager, TsStoredSkin) with the
// class registry, so the form reader can create and fill them. Call once before reading a
// layout; calling again does no harm.
#pragma once

void RegisterSkinClasses();
