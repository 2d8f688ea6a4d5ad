// Page markup from a layout table, written at build time. Geometry is twips / 15 in CSS px, like the
// desktop's logical pixels.
#include "Markup.h"

#include "Controls.h"
#include "Css.h"

namespace rt::web {

namespace {

std::string px(int twips) {
    return std::to_string(pixels(twips)) + "px";
}

std::string style(const ControlRow& row) {
    std::string s = "left:" + px(row.left) + ";top:" + px(row.top) + ";width:" + px(row.width) +
                    ";height:" + px(row.height);
    if (const std::string back = cssColour(row.colours.back); !back.empty())
        s += ";background-color:" + back;
    if (const std::string fore = cssColour(row.colours.fore); !fore.empty())
        s += ";color:" + fore;
    else if (const std::string on = cssTextOn(row.colours.back); !on.empty())
        s += ";color:" + on;
    return s;
}

std::string attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + escapeHtml(value) + "\"";
}

std::string control(const ControlRow& row, bool focusFirst) {
    const std::string common = attribute("id", row.name) +
                               attribute("class", row.colours.fore.isStandard() ? "ctl" : "ctl fore") +
                               attribute("style", style(row)) + (focusFirst ? " autofocus" : "");
    const std::string off = row.enabledAtStart ? "" : " disabled";
    switch (row.kind) {
    case Kind::Button:
        return "<button type=\"button\"" + common + off + ">" + escapeHtml(row.caption) + "</button>";
    case Kind::TextBox:
        return "<input type=\"text\" autocomplete=\"off\" spellcheck=\"false\"" + common +
               attribute("aria-label", row.accessibleName) + attribute("value", row.caption) + off + ">";
    case Kind::ListBox:
        return "<div role=\"listbox\"" + common + attribute("aria-label", row.accessibleName) +
               (row.enabledAtStart ? " tabindex=\"0\"" : " aria-disabled=\"true\"") + "></div>";
    case Kind::Label:
        return "<div" + common + " aria-live=\"polite\">" + escapeHtml(row.caption) + "</div>";
    }
    return {};
}

} // namespace

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string formMarkup(const FormLayout& form) {
    const ControlRow* first = startFocus(form);
    std::string client = "width:" + px(form.clientWidth) + ";height:" + px(form.clientHeight);
    if (const std::string back = cssColour(form.background); !back.empty())
        client += ";background-color:" + back + ";color:" + cssTextOn(form.background);
    std::string s =
        "<section class=\"form\"" + attribute("id", form.name) + attribute("aria-label", form.caption) +
        "><div class=\"titlebar\" aria-hidden=\"true\">" + escapeHtml(form.caption) +
        "</div><div class=\"client\"" + attribute("style", client) + "><pre id=\"print\"" +
        attribute("style", "tab-size:" + std::to_string(form.printTabStop / twipsPerPixel) + "px") +
        "></pre>";
    for (const ControlRow* row : tabOrder(form))
        s += control(*row, row == first);
    for (const ControlRow& row : form.controls)
        if (row.kind == Kind::Label)
            s += control(row, false);
    return s + "</div></section>";
}

} // namespace rt::web
