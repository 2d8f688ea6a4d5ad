// At any screen scale: controls stand at their layout place, scaled, and text is drawn at device
// resolution. Run at the fractional and the whole scale (1.5 and 2).
#include "DesktopFixture.h"
#include "ExpectedWindows.h"
#include "ListBoxWidget.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace desktop;

class DesktopScale : public Desktop {};

// Where a control's own rendering lies in the window's rendering: the device offset, within one
// device pixel of the exact scaled position, at which every opaque pixel of the control matches.
struct Placement {
    QPoint offset;
    int opaque = 0;
    int mismatched = 0;
};

Placement place(const QImage& window, const QImage& control, QPoint exact) {
    Placement best;
    best.mismatched = -1;
    for (int dy : {0, -1, 1})
        for (int dx : {0, -1, 1}) {
            Placement p{exact + QPoint(dx, dy)};
            for (int y = 0; y < control.height(); ++y)
                for (int x = 0; x < control.width(); ++x) {
                    const QRgb own = control.pixel(x, y);
                    if (qAlpha(own) != 255)
                        continue;
                    ++p.opaque;
                    const QPoint at = p.offset + QPoint(x, y);
                    if (!window.valid(at) || window.pixel(at) != own)
                        ++p.mismatched;
                }
            if (best.mismatched < 0 || p.mismatched < best.mismatched)
                best = p;
        }
    return best;
}

TEST_P(DesktopScale, ControlsStandAtTheirLayoutPlaceScaledAndTheClientAreaKeepsItsSize) {
    const qreal s = window().devicePixelRatioF();
    EXPECT_DOUBLE_EQ(s, requestedScale());
    const QSize client = expected::table().window(GetParam().name).client;
    EXPECT_EQ(window().size(), client) << "logical pixels";

    const QImage whole = window().grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_DOUBLE_EQ(whole.devicePixelRatio(), s);
    EXPECT_EQ(whole.size(), scaled(QRect(QPoint(), client), s).size()) << "device pixels";

    for (const rt::ControlRow& row : form().controls) {
        SCOPED_TRACE(std::string(row.name));
        QWidget* w = widget(row);
        // The place a person must find it at, from the hand-written table of windows.
        const QRect written = expected::table().window(GetParam().name).control(row.name).place;
        const QRect expected = scaled(written, s);
        EXPECT_EQ(w->geometry(), written) << "logical pixels";
        const QImage own = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(own.size(), expected.size()) << "device pixels";
        const Placement found = place(whole, own, expected.topLeft());
        if (row.kind != rt::Kind::Label) {
            EXPECT_GT(found.opaque, 0);
        }
        EXPECT_EQ(found.mismatched, 0) << "the control's pixels are not in the window's picture";
        if (isIntegerScale(s)) {
            EXPECT_EQ(found.offset, expected.topLeft()) << "device position";
        }
        std::cout << "[measured] " << GetParam().name << " " << row.name << " scale " << s << ": layout "
                  << expected.x() << "," << expected.y() << " " << expected.width() << "x"
                  << expected.height() << " device px; drawn at " << found.offset.x() << ","
                  << found.offset.y() << " " << own.width() << "x" << own.height() << "\n";
    }
}

// Counts the s-by-s blocks, aligned to logical pixels, whose device pixels are not all equal. A
// logical-resolution picture scaled up has none; text drawn at device resolution has many.
int finerThanLogical(const QImage& image, const QRect& logical, int s, const std::vector<QRect>& skip = {}) {
    int blocks = 0;
    for (int ly = logical.top(); ly <= logical.bottom(); ++ly)
        for (int lx = logical.left(); lx <= logical.right(); ++lx) {
            if (std::any_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(lx, ly); }))
                continue;
            const QRgb first = image.pixel(lx * s, ly * s);
            bool uniform = true;
            for (int dy = 0; dy < s && uniform; ++dy)
                for (int dx = 0; dx < s && uniform; ++dx)
                    uniform = image.pixel(lx * s + dx, ly * s + dy) == first;
            blocks += uniform ? 0 : 1;
        }
    return blocks;
}

// The height, in device pixels, of the ink in a band of the picture: pixels not of the background.
int inkHeight(const QImage& image, const QRect& device, QRgb background) {
    int top = -1, bottom = -1;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (image.valid(x, y) && image.pixel(x, y) != background) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST_P(DesktopScale, TextIsDrawnAtDeviceResolutionAfterTheFillingClick) {
    clickFill();
    const qreal s = window().devicePixelRatioF();
    const QImage whole = window().grab().toImage().convertToFormat(QImage::Format_ARGB32);

    // At any scale the glyphs are as tall as the font's own ink at that scale: text is laid out at
    // device resolution, not drawn at logical size.
    const QFontMetricsF metrics(window().font());
    std::vector<std::pair<QString, QRect>> samples; // text and its logical band
    for (const rt::ControlRow& row : form().controls)
        if (auto* list = qobject_cast<rt::ListBoxWidget*>(widget(row)); list && list->count() > 0)
            samples.emplace_back(list->line(0), list->rowRect(0)
                                                    .translated(list->viewport()->mapTo(&window(), QPoint()))
                                                    .adjusted(2, 1, -2, -1));
    const auto& lines = window().printedLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) {
            const int h = window().printLineHeight();
            samples.emplace_back(lines[i], QRect(0, static_cast<int>(i) * h, 60, h));
            break;
        }
    for (const auto& [line, band] : samples) {
        const QRgb background = whole.pixel(scaled(band, s).bottomRight() - QPoint(1, 0));
        const int ink = inkHeight(whole, scaled(band, s), background);
        const qreal expected = metrics.tightBoundingRect(QString(line).replace('\t', ' ')).height() * s;
        EXPECT_NEAR(ink, expected, 2.0) << line.toStdString();
        std::cout << "[measured] " << GetParam().name << " \"" << line.toStdString() << "\" scale " << s
                  << ": ink " << ink << " device px high, font ink " << expected << "\n";
    }

    if (!isIntegerScale(s) || s < 2)
        GTEST_SKIP() << "block test needs a whole scale of 2 or more; this run is at " << s;

    // Where text is: inside buttons and labels with captions, in list boxes with lines, and in the
    // printed band, away from frames and controls.
    std::vector<std::pair<std::string, QRect>> areas;
    std::vector<QRect> controls;
    for (const rt::ControlRow& row : form().controls) {
        QWidget* w = widget(row);
        controls.push_back(w->geometry().adjusted(-1, -1, 1, 1));
        const QRect inner = w->geometry().adjusted(4, 4, -4, -4);
        if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty())
            areas.emplace_back(row.name, inner);
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty())
            areas.emplace_back(row.name, w->geometry());
        if (auto* list = qobject_cast<rt::ListBoxWidget*>(w); list && list->count() > 0)
            areas.emplace_back(row.name, inner);
    }
    const auto& printed = window().printedLines();
    if (!printed.empty()) {
        const int bottom = static_cast<int>(printed.size()) * window().printLineHeight();
        areas.emplace_back("printed report",
                           QRect(0, 0, window().width(), std::min(bottom, window().height())));
    }
    ASSERT_FALSE(areas.empty());
    for (const auto& [name, area] : areas) {
        const bool printedArea = name == "printed report";
        const int blocks =
            finerThanLogical(whole, area, static_cast<int>(s), printedArea ? controls : std::vector<QRect>{});
        EXPECT_GE(blocks, 8) << name << ": text looks like a scaled-up logical picture";
        std::cout << "[measured] " << GetParam().name << " " << name << " scale " << s << ": " << blocks
                  << " of " << area.width() * area.height() << " logical pixels show device-pixel detail\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, DesktopScale, ::testing::ValuesIn(builtPrograms()), caseName);

} // namespace
