// The hand-written table of the five windows (tests/expected/windows.json): what a person must find,
// kept apart from the layout tables the programs are built from. Tests take places, captions, kinds
// and start states from here, never from the code under test.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace expected {

struct Control {
    std::string name;
    std::string kind; // button, listbox, textbox, label
    std::string caption;
    QRect place; // logical pixels in the client area
    bool enabled = true;
    std::string accessibleName;
    std::string back, fore; // "#rrggbb", a system colour's name, or empty: the toolkit's own
};

struct Window {
    std::string program, form, caption;
    QSize client;
    std::string background;
    std::string startFocus, fill, searchButton, searchBox;
    std::vector<std::string> tabOrder;
    std::vector<Control> controls;

    const Control& control(std::string_view name) const {
        for (const Control& c : controls)
            if (c.name == name)
                return c;
        throw std::out_of_range("the table of windows has no control " + std::string(name));
    }
};

struct SystemColour {
    int index;
    std::string desktopRole; // the QPalette role's name
};

struct Table {
    std::map<std::string, Window> windows;
    std::map<std::string, SystemColour> systemColours;

    const Window& window(std::string_view program) const {
        const auto found = windows.find(std::string(program));
        if (found == windows.end())
            throw std::out_of_range("the table of windows has no program " + std::string(program));
        return found->second;
    }
};

// A palette whose roles all differ, so a colour taken from the wrong role shows (in the stock light
// palette, for one, the base and the highlighted text are both white).
inline QPalette distinctPalette(QPalette p) {
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (int i = 0; i < roles.keyCount(); ++i) {
        const int role = roles.value(i);
        if (role >= 0 && role < QPalette::NColorRoles)
            p.setColor(static_cast<QPalette::ColorRole>(role),
                       QColor(7 * role, 255 - 9 * role, 40 + 5 * role));
    }
    return p;
}

inline std::string str(const QJsonValue& v) {
    return v.toString().toStdString();
}

inline QRect rect(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}

// Read once; the path comes from the build (TABULO_EXPECTED_WINDOWS).
inline const Table& table() {
    static const Table read = [] {
        QFile file(QStringLiteral(TABULO_EXPECTED_WINDOWS));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the table of windows " + file.fileName().toStdString());
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (doc.isNull())
            throw std::runtime_error("the table of windows is not JSON: " +
                                     error.errorString().toStdString());
        Table t;
        const QJsonObject colours = doc[QStringLiteral("systemColours")].toObject();
        for (auto it = colours.begin(); it != colours.end(); ++it)
            t.systemColours[it.key().toStdString()] = {it.value()[QStringLiteral("index")].toInt(),
                                                       str(it.value()[QStringLiteral("desktop")])};
        const QJsonObject windows = doc[QStringLiteral("windows")].toObject();
        for (auto it = windows.begin(); it != windows.end(); ++it) {
            const QJsonObject w = it.value().toObject();
            Window window;
            window.program = it.key().toStdString();
            window.form = str(w[QStringLiteral("form")]);
            window.caption = str(w[QStringLiteral("caption")]);
            const QJsonArray client = w[QStringLiteral("client")].toArray();
            window.client = QSize(client[0].toInt(), client[1].toInt());
            window.background = str(w[QStringLiteral("background")]);
            window.startFocus = str(w[QStringLiteral("startFocus")]);
            window.fill = str(w[QStringLiteral("fill")]);
            window.searchButton = str(w[QStringLiteral("search")][QStringLiteral("button")]);
            window.searchBox = str(w[QStringLiteral("search")][QStringLiteral("box")]);
            for (const QJsonValue& name : w[QStringLiteral("tabOrder")].toArray())
                window.tabOrder.push_back(str(name));
            for (const QJsonValue& v : w[QStringLiteral("controls")].toArray()) {
                const QJsonObject c = v.toObject();
                window.controls.push_back(
                    {str(c[QStringLiteral("name")]), str(c[QStringLiteral("kind")]),
                     str(c[QStringLiteral("caption")]), rect(c[QStringLiteral("place")]),
                     c[QStringLiteral("enabled")].toBool(true), str(c[QStringLiteral("accessibleName")]),
                     str(c[QStringLiteral("colours")][QStringLiteral("back")]),
                     str(c[QStringLiteral("colours")][QStringLiteral("fore")])});
            }
            t.windows[window.program] = std::move(window);
        }
        return t;
    }();
    return read;
}

// Text a search box refuses and a part of the report it gives (tests/expected/bad-search-text.json).
struct BadText {
    std::string text, says;
};
struct BadTexts {
    std::string range; // the words every such report ends with
    std::vector<BadText> cases;
};

// `number` is "Integer" or "Long".
inline BadTexts badSearchText(const std::string& number) {
    QFile file(QStringLiteral(TABULO_EXPECTED_BAD_TEXT));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the table of bad text " + file.fileName().toStdString());
    const QJsonObject table =
        QJsonDocument::fromJson(file.readAll())[QString::fromStdString(number)].toObject();
    BadTexts out{str(table[QStringLiteral("range")]), {}};
    for (const QJsonValue& c : table[QStringLiteral("cases")].toArray())
        out.cases.push_back({str(c[QStringLiteral("text")]), str(c[QStringLiteral("says")])});
    if (out.cases.empty())
        throw std::runtime_error("the table of bad text has no " + number);
    return out;
}

} // namespace expected
