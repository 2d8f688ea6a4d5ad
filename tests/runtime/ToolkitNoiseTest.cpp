// The toolkit's own notices that tell a person nothing they can act on stay off the terminal, during
// start-up and after it; every other message, the program's own among them, still gets through.
#include "PlatformStartGuard.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList reached;

void capture(QtMsgType, const QMessageLogContext& context, const QString& text) {
    reached << QString::fromUtf8(context.category ? context.category : "") + QLatin1String(": ") + text;
}

struct Said {
    const char* category;
    const char* text;
    bool shown;
};

// Qt's own words as Qt 6.4 and 6.8 print them.
const Said said[] = {
    {"qt.qpa.wayland.textinput", "QWaylandTextInputv3::zwp_text_input_v3_leave Got leave event for surface",
     false},
    {"default",
     "The cached device pixel ratio value was stale on window expose.  Please file a QTBUG which "
     "explains how to reproduce.",
     false},
    {"default",
     "Detected locale \"C\" with character encoding \"ANSI_X3.4-1968\", which is not UTF-8.\nQt depends on a "
     "UTF-8 locale, and has switched to \"C.UTF-8\" instead.\nIf this causes problems, reconfigure your "
     "locale. See the locale(1) manual\nfor more information.",
     false},
    {"default", "Tabulo1: the program's own warning", true},
    {"qt.qpa.xcb", "QXcbConnection: XCB error: 3 (BadWindow)", true},
    {"default", "Detected locale \"C\" in a sentence of someone else's", true},
};

void sayAll() {
    for (const Said& s : said) {
        const QLoggingCategory category(s.category);
        qCWarning(category, "%s", s.text);
    }
}

} // namespace

TEST(ToolkitNoise, OnlyTheToolkitsNoticesAreKeptOffTheTerminal) {
    for (const Said& s : said)
        EXPECT_EQ(rt::isToolkitNoise(s.category, QString::fromUtf8(s.text)), !s.shown) << s.text;
}

TEST(ToolkitNoise, HeldAtStartAndDroppedAfterIt) {
    reached.clear();
    const QtMessageHandler before = qInstallMessageHandler(capture);
    {
        rt::PlatformStartGuard guard("Tabulo1");
        sayAll();
        EXPECT_TRUE(reached.isEmpty()) << "held while the toolkit starts";
    }
    sayAll();
    qInstallMessageHandler(before);

    QStringList expected;
    for (const Said& s : said)
        if (s.shown)
            expected << QString::fromUtf8(s.category) + QLatin1String(": ") + QString::fromUtf8(s.text);
    // Once replayed when the start succeeded, in order and under their own categories, once as said.
    EXPECT_EQ(reached, expected + expected);
}
