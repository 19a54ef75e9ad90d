// A picture opened whole: over the whole desktop, as large as fits (reduced
// only when the screen is smaller than the picture). Esc or Enter goes back.
#pragma once

#include "picture/picture_decoder.h"
#include "toolkit/group.h"

void ShowWholePicture(TGroup& desktop, picture::TDecoded decoded);
