// The browser binding's form. Every page operation is one call into the page script (page.js);
// dialogs and waiting for a click suspend the program (ASYNCIFY) until the page answers, so the
// logic keeps calling them synchronously, as on the desktop.
#include "WebForm.h"

#include "Contrast.h"
#include "ControlModel.h"
#include "Controls.h"
#include "Css.h"
#include "Dispatch.h"
#include "ListBoxLines.h"
#include "ListKeys.h"
#include "Metrics.h"
#include "SingleLine.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Page strings come back in memory the program frees: their UTF-8 length, then the bytes. The
// length travels with them, so a NUL the user typed or dropped reaches the conversion like any other
// character instead of ending the text there.
std::string take(char* text) {
    if (!text)
        return {};
    std::uint32_t size = 0;
    std::memcpy(&size, text, sizeof size);
    std::string s(text + sizeof size, size);
    std::free(text);
    return s;
}

// A string for the page in the same form: length, then bytes; the page frees it.
char* pageString(std::string_view text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    auto* out = static_cast<char*>(std::malloc(sizeof size + text.size()));
    if (!out)
        return nullptr;
    std::memcpy(out, &size, sizeof size);
    std::memcpy(out + sizeof size, text.data(), text.size());
    return out;
}

int byteCount(std::string_view text) {
    return static_cast<int>(text.size());
}

} // namespace

#ifdef EM_JS_DEPS
// Newer Emscripten links in the string helpers the page script uses only when they are named.
EM_JS_DEPS(rt_web_page, "$UTF8ToString");
#endif

// clang-format off
EM_JS(void, rt_attach, (const char* form, const char* focus), {
    rtPage.attach(UTF8ToString(form), UTF8ToString(focus));
});
EM_JS(int, rt_line_spacing, (), { return rtPage.lineSpacing(); });
EM_JS(double, rt_x_advance, (), { return rtPage.xAdvance(); });
EM_JS(void, rt_set_metrics, (int listRow, int printLine, double listTab, double printTab), {
    rtPage.setMetrics(listRow, printLine, listTab, printTab);
});
EM_JS(void, rt_set_enabled, (const char* id, int on), { rtPage.setEnabled(UTF8ToString(id), on !== 0); });
// Texts go with their length (rtPage.text), names as C strings.
EM_JS(void, rt_set_caption, (const char* id, const char* text, int size), {
    rtPage.setCaption(UTF8ToString(id), rtPage.text(text, size));
});
EM_JS(void, rt_set_value, (const char* id, const char* text, int size), {
    rtPage.setValue(UTF8ToString(id), rtPage.text(text, size));
});
EM_JS(char*, rt_get_value, (const char* id), { return rtPage.newString(rtPage.value(UTF8ToString(id))); });
EM_JS(void, rt_set_colours, (const char* id, const char* back, const char* fore, int onBack), {
    rtPage.setColours(UTF8ToString(id), UTF8ToString(back), UTF8ToString(fore), onBack !== 0);
});
EM_JS(void, rt_list_add, (const char* id, const char* line, int size), {
    rtPage.listAdd(UTF8ToString(id), rtPage.text(line, size));
});
EM_JS(void, rt_list_clear, (const char* id), { rtPage.listClear(UTF8ToString(id)); });
EM_JS(void, rt_print, (const char* line, int size, const char* cells, int cellsSize), {
    rtPage.print(rtPage.text(line, size), cells ? rtPage.text(cells, cellsSize) : null);
});
EM_JS(void, rt_clear_print, (), { rtPage.clearPrint(); });
EM_JS(void, rt_ended, (), { rtPage.ended(); });
EM_JS(void, rt_tell, (const char* text, int size), { rtPage.tell(rtPage.text(text, size)); });
EM_JS(int, rt_telling, (), { return rtPage.telling() ? 1 : 0; });
EM_ASYNC_JS(char*, rt_next_click, (), { return rtPage.newString(await rtPage.nextClick()); });
EM_ASYNC_JS(void, rt_message_box, (const char* text, int size, const char* title, int titleSize), {
    await rtPage.messageBox(rtPage.text(text, size), rtPage.text(title, titleSize));
});
EM_ASYNC_JS(char*, rt_input_box, (const char* prompt, int size, const char* title, int titleSize), {
    return rtPage.newString(await rtPage.inputBox(rtPage.text(prompt, size), rtPage.text(title, titleSize)));
});
// clang-format on

// The page script asks these of the core while it handles a key or a paste, so the page decides
// them as the desktop does.
extern "C" {
EMSCRIPTEN_KEEPALIVE int rt_list_key(int key, int current, int count, int pageRows) {
    if (key < 0 || key > static_cast<int>(rt::ListKey::End))
        return current;
    return rt::lineAfterKey(static_cast<rt::ListKey>(key), current, count, pageRows);
}

// Takes a page string (rtPage.newString) and gives one back (rtPage.takeString frees it).
EMSCRIPTEN_KEEPALIVE char* rt_single_line(char* text) {
    return pageString(rt::singleLine(take(text)));
}

// The text colour on an explicit background, the page's scheme's own text colour preferred: the
// desktop's rule (readableTextOn) for its palette's text. Colours as 0xRRGGBB.
EMSCRIPTEN_KEEPALIVE int rt_text_on(int back, int preferred) {
    const auto rgb = [](int c) { return rt::Rgb{(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}; };
    const rt::Rgb text = rt::readableTextOn(rgb(back), rgb(preferred));
    return (text.red << 16) | (text.green << 8) | text.blue;
}
}

namespace rt {

namespace web {

namespace {

std::string str(std::string_view s) {
    return std::string(s);
}

class PageDialogs : public Dialogs {
public:
    void messageBox(std::string_view text, std::string_view title) override {
        rt_message_box(text.data(), byteCount(text), title.data(), byteCount(title));
    }
    std::string inputBox(std::string_view prompt, std::string_view title) override {
        return take(rt_input_box(prompt.data(), byteCount(prompt), title.data(), byteCount(title)));
    }
};

} // namespace

// The page's side of a control: the model keeps its state, the element on the page shows it.
struct WebForm::Control : ControlView {
    ControlRow row;
    std::string id; // the element id: the control's name
    ListBoxLines shownLines;
    std::function<void()> click;
    ControlModel model;

    explicit Control(const ControlRow& r) : ControlView(&shownLines), row(r), id(r.name), model(row, *this) {}

    void showEnabled(bool on) override { rt_set_enabled(id.c_str(), on ? 1 : 0); }
    void showCaption(const std::string& caption) override {
        rt_set_caption(id.c_str(), caption.data(), byteCount(caption));
    }
    void showColours(const Colours& colours) override {
        const std::string back = cssColour(colours.back);
        std::string fore = cssColour(colours.fore);
        if (fore.empty())
            fore = cssTextOn(colours.back);
        rt_set_colours(id.c_str(), back.c_str(), fore.c_str(), textOnExplicitBack(colours) ? 1 : 0);
    }
    void addLine(std::string_view line) override {
        shownLines.append(line);
        rt_list_add(id.c_str(), line.data(), byteCount(line));
    }
    void clearLines() override {
        shownLines.clear();
        rt_list_clear(id.c_str());
    }
    // The typed text lives on the page.
    std::string typedText() const override { return take(rt_get_value(id.c_str())); }
    void showText(std::string_view text) override { rt_set_value(id.c_str(), text.data(), byteCount(text)); }
};

WebForm::WebForm(const FormLayout& layout)
    : layout_(layout), controls_(layout_), dialogs_(std::make_unique<PageDialogs>()) {
    for (const ControlRow& row : layout_.controls) {
        controls_.add(std::make_unique<Control>(row));
    }
    for (const ControlRow* row : outcomeOrder(layout_))
        told_.push_back(&controls_.find(row->name)->model);
    const ControlRow* first = startFocus(layout_);
    rt_attach(str(layout_.name).c_str(), first ? str(first->name).c_str() : "");
    // A reload is a fresh start: whatever state a browser put back into the page's controls, each
    // starts as its layout row says.
    for (const ControlRow& row : layout_.controls) {
        const std::string id(row.name);
        if (row.kind != Kind::Label)
            rt_set_enabled(id.c_str(), row.enabledAtStart ? 1 : 0);
        if (row.kind == Kind::TextBox)
            rt_set_value(id.c_str(), row.caption.data(), byteCount(row.caption));
    }
    const TextMetrics metrics = textMetrics(rt_line_spacing(), rt_x_advance());
    rt_set_metrics(metrics.listRowHeight, metrics.printLineHeight, metrics.listTabStop,
                   printTabStopPixels(layout_));
}

WebForm::~WebForm() = default;

void WebForm::onClick(std::string_view buttonName, std::function<void()> handler) {
    controls_.button(buttonName).click = std::move(handler);
}

void WebForm::run() {
    while (!ended_) {
        const std::string name = take(rt_next_click());
        const Control* clicked = controls_.find(name);
        // A click queued before its button was disabled is dropped, as a disabled button takes none.
        if (!clicked || !clicked->model.isEnabled() || !clicked->click)
            continue;
        // The page gives a command's news out once the commands pause; until then the next one
        // belongs to the same burst.
        if (!rt_telling())
            burst_.said();
        const Dispatched told = dispatchCommand(
            clicked->click, *dialogs_, [this] { return windowState(told_, printed_); }, burst_);
        if (!told.goesOn)
            ended_ = true;
        else
            rt_tell(told.outcome.data(), byteCount(told.outcome));
    }
    rt_ended();
}

WebForm::Control& WebForm::control(std::string_view name, Kind kind) {
    return controls_.find(name, kind);
}

CommandButton& WebForm::button(std::string_view name) {
    return control(name, Kind::Button).model;
}
ListBox& WebForm::listBox(std::string_view name) {
    return control(name, Kind::ListBox).model;
}
TextBox& WebForm::textBox(std::string_view name) {
    return control(name, Kind::TextBox).model;
}
Label& WebForm::label(std::string_view name) {
    return control(name, Kind::Label).model;
}

void WebForm::clearPrint() {
    printed_.lines = 0;
    printed_.reportRows = 0;
    ++printed_.clears;
    rt_clear_print();
}

// Drawn as it is; a line that is a row of the report also goes into the table read on the page.
void WebForm::print(std::string_view line) {
    ++printed_.lines;
    const auto cells = reportCells(line);
    std::string row;
    if (cells) {
        ++printed_.reportRows;
        for (std::size_t i = 0; i < cells->size(); ++i)
            row += (i ? "\t" : "") + (*cells)[i];
    }
    rt_print(line.data(), byteCount(line), cells ? row.data() : nullptr, byteCount(row));
}

Dialogs& WebForm::dialogs() {
    return *dialogs_;
}

void WebForm::end() {
    ended_ = true;
    throw ProgramEnded{};
}

} // namespace web
} // namespace rt
