#pragma once

#include <variant>

#include "metafile/TGdiBrush.h"
#include "metafile/TGdiFont.h"
#include "metafile/TGdiPalette.h"
#include "metafile/TGdiPen.h"

/// What a slot of the object table holds. Objects that the players keep only to fill a slot,
/// such as regions, are the empty alternative: selecting them changes nothing.
using TGdiObject = std::variant<std::monostate, TGdiPen, TGdiBrush, TGdiFont, TGdiPalette>;
