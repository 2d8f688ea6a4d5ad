// Builds a window from its layout table, resolves controls by name and runs every command through
// one dispatcher that reports run-time errors, so no error ever reaches the event loop.
#include "FormWindow.h"

#include "Accessibility.h"
#include "Contrast.h"
#include "Controls.h"
#include "Dispatch.h"
#include "ListBoxWidget.h"
#include "QtDialogs.h"
#include "SingleLineValidator.h"
#include "TextBoxWidget.h"
#include "WindowFrame.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>

#include <algorithm>
#include <optional>

namespace rt {

namespace {

QString qstr(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The desktop palette role that stands for each system colour.
QPalette::ColorRole paletteRole(SystemRole role) {
    switch (role) {
    case SystemRole::Menu:
        return QPalette::Window; // the toolkit draws menus on the window colour
    case SystemRole::Window:
        return QPalette::Base;
    case SystemRole::ActiveBorder:
        return QPalette::Midlight; // the light shade of window frames
    case SystemRole::HighlightText:
        return QPalette::HighlightedText;
    }
    return QPalette::Window;
}

std::optional<QColor> resolve(Colour colour, const QPalette& palette) {
    if (colour.isStandard())
        return std::nullopt;
    if (colour.isSystem())
        return systemColour(colour.systemIndex(), palette);
    return QColor(colour.red(), colour.green(), colour.blue());
}

// Sets one role in every colour group, so a disabled control keeps its explicit colour.
void setRole(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
}

// The text colour for a background the layout gives: the palette's own where it reads well enough,
// otherwise black or white, so a light system colour under a dark theme's light text stays readable.
QColor readableOn(const QColor& background, const QColor& text) {
    const Rgb chosen = readableTextOn({background.red(), background.green(), background.blue()},
                                      {text.red(), text.green(), text.blue()});
    return QColor(chosen.red, chosen.green, chosen.blue);
}

// The role of the text drawn on each background role.
QPalette::ColorRole textRoleOn(QPalette::ColorRole background) {
    switch (background) {
    case QPalette::Base:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

void applyBackground(QWidget* widget, QPalette::ColorRole role, std::optional<QColor> colour) {
    QPalette palette = QApplication::palette(widget);
    if (colour) {
        setRole(palette, role, *colour);
        // Disabled text keeps the palette's own greyed colour: it is meant to recede.
        const QPalette::ColorRole text = textRoleOn(role);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, text, readableOn(*colour, palette.color(group, text)));
    }
    widget->setPalette(palette);
}

} // namespace

QColor systemColour(int index, const QPalette& palette) {
    const auto role =
        index >= 0 && index <= 0xFF ? systemRole(static_cast<std::uint8_t>(index)) : std::nullopt;
    return palette.color(QPalette::Active, role ? paletteRole(*role) : QPalette::Window);
}

// ---- control handles --------------------------------------------------------------------------

struct FormWindow::Control {
    ControlRow row;
    QWidget* widget = nullptr;
    Colours colours;
    std::unique_ptr<CommandButton> button;
    std::unique_ptr<ListBox> listBox;
    std::unique_ptr<TextBox> textBox;
    std::unique_ptr<Label> label;
    void applyColours() const;
};

namespace {

class ButtonHandle : public CommandButton {
public:
    explicit ButtonHandle(QPushButton* w) : w_(w) {}
    std::string caption() const override { return w_->text().toStdString(); }
    bool isEnabled() const override { return w_->isEnabled(); }
    void setEnabled(bool on) override { w_->setEnabled(on); }

private:
    QPushButton* w_;
};

class ListBoxHandle : public ListBox {
public:
    ListBoxHandle(ListBoxWidget* w, Colours& colours, std::function<void()> recolour)
        : w_(w), colours_(colours), recolour_(std::move(recolour)) {}
    void addItem(std::string_view line) override { w_->addLine(qstr(line)); }
    void clear() override { w_->clear(); }
    int count() const override { return w_->count(); }
    std::string item(int row) const override {
        if (row < 0 || row >= w_->count())
            throwNoListLine(row);
        return w_->line(row).toStdString();
    }
    bool isEnabled() const override { return w_->isEnabled(); }
    void setEnabled(bool on) override { w_->setEnabled(on); }
    void setBackColour(Colour colour) override {
        colours_.back = colour;
        recolour_();
    }
    void setForeColour(Colour colour) override {
        colours_.fore = colour;
        recolour_();
    }

private:
    ListBoxWidget* w_;
    Colours& colours_;
    std::function<void()> recolour_;
};

class TextBoxHandle : public TextBox {
public:
    TextBoxHandle(QLineEdit* w, Colours& colours, std::function<void()> recolour)
        : w_(w), colours_(colours), recolour_(std::move(recolour)) {}
    std::string text() const override { return w_->text().toStdString(); }
    void setText(std::string_view text) override { w_->setText(qstr(text)); }
    bool isEnabled() const override { return w_->isEnabled(); }
    void setEnabled(bool on) override { w_->setEnabled(on); }
    void setBackColour(Colour colour) override {
        colours_.back = colour;
        recolour_();
    }

private:
    QLineEdit* w_;
    Colours& colours_;
    std::function<void()> recolour_;
};

class LabelHandle : public Label {
public:
    explicit LabelHandle(QLabel* w) : w_(w) {}
    std::string caption() const override { return w_->text().toStdString(); }
    void setCaption(std::string_view caption) override { w_->setText(qstr(caption)); }

private:
    QLabel* w_;
};

} // namespace

void FormWindow::Control::applyColours() const {
    const QPalette palette = QApplication::palette();
    switch (row.kind) {
    case Kind::ListBox: {
        const std::optional<QColor> back = resolve(colours.back, palette);
        std::optional<QColor> fore = resolve(colours.fore, palette);
        if (back && !fore)
            fore = readableOn(*back, palette.color(QPalette::Active, QPalette::Text));
        static_cast<ListBoxWidget*>(widget)->setColours(back, fore);
        break;
    }
    case Kind::TextBox:
        applyBackground(widget, QPalette::Base, resolve(colours.back, palette));
        break;
    case Kind::Button:
        applyBackground(widget, QPalette::Button, resolve(colours.back, palette));
        break;
    case Kind::Label:
        if (auto back = resolve(colours.back, palette)) {
            widget->setAutoFillBackground(true);
            applyBackground(widget, QPalette::Window, back);
        }
        break;
    }
}

// ---- the window -------------------------------------------------------------------------------

FormWindow::FormWindow(const FormLayout& layout, QWidget* parent) : QWidget(parent), layout_(layout) {
    installAccessibility();
    setObjectName(qstr(layout.name));
    setWindowTitle(qstr(layout.caption));
    // One pinned form font: the printed report's line height and the captions' fit depend on it.
    // 8 pt keeps captions and labels inside cells drawn for a small dialog font.
    setFont(QFont(QStringLiteral("Sans Serif"), 8));
    setFixedSize(pixels(layout.clientWidth), pixels(layout.clientHeight));
    holdFixedFrame(this);
    setAutoFillBackground(true);
    // A program may draw before it first re-seeds; starting from the clock keeps that first draw
    // from being the same in every run.
    random_.reseed();
    realDialogs_ = std::make_unique<QtDialogs>(this);
    dialogs_ = realDialogs_.get();
    build();
    applyColours();
}

FormWindow::~FormWindow() = default;

void FormWindow::build() {
    for (const ControlRow& row : layout_.controls) {
        auto control = std::make_unique<Control>();
        control->row = row;
        control->colours = row.colours;
        const QString caption = qstr(row.caption);
        auto recolour = [c = control.get()] { c->applyColours(); };
        switch (row.kind) {
        case Kind::Button: {
            auto* button = new QPushButton(caption, this);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setAccessibleName(caption);
            control->widget = button;
            control->button = std::make_unique<ButtonHandle>(button);
            break;
        }
        case Kind::ListBox: {
            auto* list = new ListBoxWidget(this);
            list->setAccessibleName(qstr(row.accessibleName));
            control->widget = list;
            control->listBox = std::make_unique<ListBoxHandle>(list, control->colours, recolour);
            break;
        }
        case Kind::TextBox: {
            auto* edit = new TextBoxWidget(caption, this);
            edit->setValidator(new SingleLineValidator(edit));
            edit->setAccessibleName(qstr(row.accessibleName));
            control->widget = edit;
            control->textBox = std::make_unique<TextBoxHandle>(edit, control->colours, recolour);
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(caption, this);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            control->widget = label;
            control->label = std::make_unique<LabelHandle>(label);
            break;
        }
        }
        control->widget->setObjectName(qstr(row.name));
        control->widget->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width),
                                     pixels(row.height));
        control->widget->setEnabled(row.enabledAtStart);
        if (!controls_.emplace(std::string(row.name), std::move(control)).second)
            throwDuplicateControl(layout_, row.name);
    }

    // Keyboard focus follows the tab index; the toolkit skips disabled controls on its own.
    const std::vector<const ControlRow*> order = tabOrder(layout_);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widget(order[i - 1]->name), widget(order[i]->name));
    if (const ControlRow* first = startFocus(layout_))
        widget(first->name)->setFocus(Qt::OtherFocusReason);
}

void FormWindow::applyColours() {
    applyBackground(this, QPalette::Window, resolve(layout_.background, QApplication::palette()));
    for (const auto& [name, control] : controls_)
        control->applyColours();
}

bool FormWindow::event(QEvent* event) {
    // System colours follow the desktop when its palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    return QWidget::event(event);
}

void FormWindow::onClick(std::string_view buttonName, std::function<void()> handler) {
    auto found = controls_.find(buttonName);
    if (found == controls_.end() || found->second->row.kind != Kind::Button)
        throwNoButton(layout_, buttonName);
    auto* pushButton = static_cast<QPushButton*>(found->second->widget);
    connect(pushButton, &QPushButton::clicked, this,
            [this, handler = std::move(handler)] { dispatch(handler); });
}

QWidget* FormWindow::widget(std::string_view name) const {
    auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second->widget;
}

FormWindow::Control& FormWindow::control(std::string_view name, Kind kind) {
    return findControl(controls_, name, kind);
}

CommandButton& FormWindow::button(std::string_view name) {
    return *control(name, Kind::Button).button;
}
ListBox& FormWindow::listBox(std::string_view name) {
    return *control(name, Kind::ListBox).listBox;
}
TextBox& FormWindow::textBox(std::string_view name) {
    return *control(name, Kind::TextBox).textBox;
}
Label& FormWindow::label(std::string_view name) {
    return *control(name, Kind::Label).label;
}

void FormWindow::clearPrint() {
    printed_.clear();
    ++printClears_;
    update();
    notifyPrinted(this);
}

void FormWindow::print(std::string_view line) {
    printed_.push_back(qstr(line));
    const int height = printLineHeight();
    update(0, (static_cast<int>(printed_.size()) - 1) * height, width(), height);
    notifyPrinted(this);
}

int FormWindow::printLineHeight() const {
    return fontMetrics().lineSpacing();
}

qreal FormWindow::printTabStop() const {
    return static_cast<qreal>(layout_.printTabStop) / twipsPerPixel;
}

void FormWindow::paintEvent(QPaintEvent* event) {
    if (printed_.empty())
        return;
    // Only the lines the exposed area touches (and one either side, for ink beyond a line's box):
    // a repaint beneath a control that changed would otherwise lay out the whole report again.
    const int height = printLineHeight();
    const int count = static_cast<int>(printed_.size());
    const int first = std::max(0, event->rect().top() / height - 1);
    const int last = std::min(count - 1, event->rect().bottom() / height + 1);
    if (first > last)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(printTabStop());
    for (int i = first; i <= last; ++i) {
        const QRectF line(0, static_cast<qreal>(i) * height, width(), height);
        painter.drawText(line, printed_[static_cast<std::size_t>(i)], option);
    }
}

Dialogs& FormWindow::dialogs() {
    return *dialogs_;
}

void FormWindow::setDialogs(Dialogs* dialogs) {
    dialogs_ = dialogs ? dialogs : realDialogs_.get();
}

void FormWindow::end() {
    if (!ended_) {
        ended_ = true;
        emit ended();
    }
    throw ProgramEnded{};
}

void FormWindow::dispatch(const std::function<void()>& command) {
    if (ended_)
        return;
    // The title and text of an error report come from the core; here it is only shown, and the
    // command's outcome is told to a listening screen reader.
    const bool listening = QAccessible::isActive();
    const Outcome before = listening ? outcome() : Outcome{};
    if (!dispatchCommand(command, *dialogs_))
        return;
    if (listening)
        announce(this, describeSince(before));
}

std::vector<const FormWindow::Control*> FormWindow::controlsByTabIndex() const {
    std::vector<const Control*> controls;
    for (const auto& [name, control] : controls_)
        controls.push_back(control.get());
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Control* a, const Control* b) { return a->row.tabIndex < b->row.tabIndex; });
    return controls;
}

FormWindow::Outcome FormWindow::outcome() const {
    Outcome now;
    for (const Control* c : controlsByTabIndex()) {
        const auto* list =
            c->row.kind == Kind::ListBox ? static_cast<const ListBoxWidget*>(c->widget) : nullptr;
        now.lineCounts.push_back(list ? list->count() : 0);
        now.clearCounts.push_back(list ? list->clearCount() : 0);
        now.captions.push_back(c->row.kind == Kind::Label ? static_cast<const QLabel*>(c->widget)->text()
                                                          : QString());
    }
    now.printed = printed_.size();
    now.printClears = printClears_;
    return now;
}

namespace {
QString items(int count) {
    return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count);
}
} // namespace

// Short: what each list now holds, what was printed, and each result label's new text.
QString FormWindow::describeSince(const Outcome& before) const {
    const Outcome after = outcome();
    QStringList said;
    const auto controls = controlsByTabIndex();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QString name = controls[i]->widget->accessibleName();
        const int was = before.lineCounts[i];
        const int now = after.lineCounts[i];
        if (after.clearCounts[i] != before.clearCounts[i] || (was == 0 && now > 0)) {
            if (now > 0)
                said << QStringLiteral("%1: %2.").arg(name, items(now));
            else if (was > 0)
                said << QStringLiteral("%1: empty.").arg(name);
        } else if (now > was) {
            said << QStringLiteral("%1: %2 added, %3 in all.").arg(name, items(now - was)).arg(now);
        }
    }
    if (after.printClears != before.printClears || after.printed != before.printed) {
        const int rows = printedRowCount(*this);
        if (rows > 0)
            said << QStringLiteral("Printed report: %1.")
                        .arg(rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows));
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (after.captions[i] != before.captions[i] && !after.captions[i].isEmpty())
            said << after.captions[i];
    return said.join(QLatin1Char(' '));
}

} // namespace rt
