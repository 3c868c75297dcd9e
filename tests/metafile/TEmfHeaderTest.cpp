#include "metafile/TEmfHeader.h"

#include <gtest/gtest.h>
#include <QImage>

#include "metafile/Metafile.h"
#include "tests/metafile/EmfRecords.h"
#include "tests/metafile/MetafileTestSupport.h"
#include "tests/metafile/TEmfBuilder.h"

namespace {

// A slide of 28 x 15.75 centimetres recorded on a device of 1058 x 595 pixels, as LibreOffice
// writes it: its millimetres rounded to 280 x 157, its micrometres exact. A band filled over the
// device's last three rows lands on the picture's last three rows only when the device is as
// tall as its micrometres say; at 157 millimetres it would end two pixels higher. Micrometres
// that are no size of the device (a description laid over them) are left alone.
TEST(TEmfHeaderTest, TheDeviceIsAsLargeAsItsMicrometresSay) {
    const struct {
        const char* What;
        int MicrometersY;
        bool LastRowFilled;
    } cases[] = {
        {"exact micrometres", 157500, true},
        {"micrometres as the millimetres", 157000, false},
        {"text where the micrometres would be", 2097252, false},
    };
    for (const auto& c : cases) {
        TEmfBuilder emf(1058, 595);
        emf.Frame(QRect(0, 0, 28000, 15750), 1058, 595, 280, 157)
            .Micrometers(280000, c.MicrometersY);
        emf.Record(Emf::SelectObject, TRecordBytes().U32(Emf::StockNullPen));
        emf.Record(Emf::CreateBrushIndirect, TRecordBytes().U32(1).U32(0).Color(0, 0, 255).U32(0));
        emf.Record(Emf::SelectObject, TRecordBytes().U32(1));
        emf.Record(Emf::Rectangle, TRecordBytes().I32(0).I32(592).I32(1059).I32(596));
        const QImage image = Metafile::RenderEmf(emf.Bytes());
        ASSERT_EQ(image.size(), QSize(1058, 595)) << c.What;
        EXPECT_EQ(Near(image, 500, 594, Qt::blue), c.LastRowFilled) << c.What;
        EXPECT_TRUE(Near(image, 500, 580, Qt::white)) << c.What;
    }
}

}  // namespace
