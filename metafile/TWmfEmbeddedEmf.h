#pragma once

#include <QByteArray>
#include <optional>

#include "metafile/TByteReader.h"

/// An enhanced metafile that a Windows metafile carries whole in its comment records, as
/// LibreOffice and the desktop's own converter write them: the records are a stand-in that
/// loses what the older format cannot say (transparency, world transforms), and programs that
/// read both formats draw the enhanced one.
class TWmfEmbeddedEmf {
public:
    /// The enhanced metafile that the comment records of a WMF record area carry, when they
    /// carry one whole: every part present in order, each of the size its record says, adding
    /// up to the size all of them give. Empty when there is none or it is not whole; a record
    /// area that is damaged before its parts end throws EInvalidGraphic, as it would when
    /// played.
    static std::optional<QByteArray> Find(TByteReader records);
};
