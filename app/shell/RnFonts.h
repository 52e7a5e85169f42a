#pragma once

// The forms name Windows font families. Each is mapped to the installed
// family closest to it, with a Japanese family behind it for the glyphs the
// first one lacks, and widgets without a family of their own use the forms'
// family. Call once after the application object exists.
namespace RnFonts {

void install();

} // namespace RnFonts
