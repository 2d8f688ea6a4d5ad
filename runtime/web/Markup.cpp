// Page markup from a layout table, written at build time. Geometry is twips / 15 in CSS px, like the
// desktop's logical pixels. The markup carries no style attribute: a strict host policy
// (style-src 'self') refuses them, so each control's place and colours are rules of the page's own
// style sheet, keyed by the control's id.
#include "Markup.h"

#include "Controls.h"
#include "Css.h"
#include "WindowFont.h"

namespace rt::web {

namespace {

std::string px(int twips) {
    return std::to_string(pixels(twips)) + "px";
}

std::string declarations(const ControlRow& row) {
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

// A browser restores buttons' and boxes' state on a reload unless told not to; a reload is a fresh start.
std::string control(const ControlRow& row, bool focusFirst) {
    const std::string common =
        attribute("id", row.name) +
        attribute("class", std::string(row.colours.fore.isStandard() ? "ctl" : "ctl fore") +
                               (textOnExplicitBack(row.colours) ? " on-back" : "")) +
        (focusFirst ? " autofocus" : "");
    const std::string off = row.enabledAtStart ? "" : " disabled";
    switch (row.kind) {
    case Kind::Button:
        return "<button type=\"button\" autocomplete=\"off\"" + common + off + ">" + escapeHtml(row.caption) +
               "</button>";
    case Kind::TextBox:
        return "<input type=\"text\" autocomplete=\"off\" spellcheck=\"false\"" + common +
               attribute("aria-label", row.accessibleName) + attribute("value", row.caption) + off + ">";
    case Kind::ListBox:
        return "<div role=\"listbox\"" + common + attribute("aria-label", row.accessibleName) +
               (row.enabledAtStart ? " tabindex=\"0\"" : " aria-disabled=\"true\"") +
               // An empty list has no line a screen reader reads on focus; its name stands there, unseen.
               "><span class=\"empty-name unseen\">" + escapeHtml(row.accessibleName) + "</span></div>";
    case Kind::Label:
        // Not a live region: what a command changes is told once, by the window's own (below).
        return "<div" + common + ">" + escapeHtml(row.caption) + "</div>";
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
    // The page's main region carries the caption; the window itself is no second region. What is
    // printed is drawn by the <pre> and read from a table of its rows (no blank lines or rules).
    // A screen reader that meets a page takes the focus already in it as where it is, untold, and
    // starts reading the page from there; but from a control that takes typed keys (a list, a box)
    // it reads nothing, so a window starting on one would start in silence. Inside an application
    // element each focus is told, the first too: such a window is one (the keys go to it anyway).
    const bool startsOnKeys = first && (first->kind == Kind::ListBox || first->kind == Kind::TextBox);
    std::string s =
        (startsOnKeys
             ? "<div class=\"app\" role=\"application\"" + attribute("aria-label", form.caption) + ">"
             : std::string()) +
        "<section class=\"form\"" + attribute("id", form.name) + attribute("data-caption", form.caption) +
        "><div class=\"titlebar\" aria-hidden=\"true\">" + escapeHtml(form.caption) +
        "</div><div class=\"client" +
        std::string(textOnExplicitBack({form.background, Colour::standard()}) ? " on-back" : "") +
        "\"><pre id=\"print\" aria-hidden=\"true\"></pre><table id=\"report\" "
        "hidden><caption>Printed report</caption></table><noscript><p "
        "class=\"cannot-run\">" +
        escapeHtml(form.caption) +
        " cannot run: JavaScript is turned off in this browser, and the program is a script. Turn "
        "JavaScript on for this site (in the browser's site settings) and reload the page.</p></noscript>"
        // Shown by the style sheet alone when no script of the page ever ran (a policy that refuses
        // every script, a script file missing): the page stays "loading".
        "<p class=\"cannot-run not-started\">" +
        escapeHtml(form.caption) +
        " has not started: none of its scripts ran. The site may refuse them (its security policy) or "
        "they may be missing beside the page; reload the page, or ask whoever runs the site.</p>";
    for (const ControlRow* row : tabOrder(form))
        s += control(*row, row == first);
    for (const ControlRow& row : form.controls)
        if (row.kind == Kind::Label)
            s += control(row, false);
    // Where a command's outcome is told, politely, once.
    // The ended notice goes in beside the window, inside the application element too.
    // Ten x's in the window's font, unseen, from which the page measures that font: laid out with the
    // window, so measuring it asks no layout of its own; inside the client area, which clips it.
    return s +
           "<div id=\"said\" class=\"unseen\" aria-live=\"polite\" "
           "aria-atomic=\"true\"></div><span id=\"font-probe\" class=\"probe\" "
           "aria-hidden=\"true\">xxxxxxxxxx</span></div></section>" +
           (startsOnKeys ? "</div>" : "");
}

std::string windowFontStyle() {
    const WindowFont font = windowFont();
    std::string families;
    for (const std::string_view face : font.faces)
        families += "\"" + std::string(face) + "\",";
    return "/* the window font, as the core decides it */\nbody{font:" + std::to_string(font.points) + "pt " +
           families + "sans-serif}\n";
}

std::string formStyle(const FormLayout& form) {
    const std::string self = "#" + std::string(form.name);
    std::string client = "width:" + px(form.clientWidth) + ";height:" + px(form.clientHeight);
    if (const std::string back = cssColour(form.background); !back.empty())
        client += ";background-color:" + back + ";color:" + cssTextOn(form.background);
    std::string s = "/* " + std::string(form.name) +
                    ": its client area and each control's place and colours */\n" + self + ">.client{" +
                    client + "}\n";
    for (const ControlRow& row : form.controls)
        s += self + " #" + std::string(row.name) + "{" + declarations(row) + "}\n";
    return s;
}

} // namespace rt::web
