// Builds a window from its layout table, resolves controls by name and runs every command through
// one dispatcher that reports run-time errors, so no error ever reaches the event loop.
#include "FormWindow.h"

#include "Accessibility.h"
#include "ControlModel.h"
#include "ControlViews.h"
#include "Controls.h"
#include "Dispatch.h"
#include "Fonts.h"
#include "ListBoxWidget.h"
#include "Metrics.h"
#include "PrintedRows.h"
#include "Printing.h"
#include "QtDialogs.h"
#include "SingleLineValidator.h"
#include "TextBoxWidget.h"
#include "Utf8.h"
#include "WindowFrame.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

#include <algorithm>

namespace rt {

// The model keeps the control's state; its widget, through the view, shows it.
struct FormWindow::Control {
    ControlRow row;
    QWidget* widget = nullptr;
    std::unique_ptr<WidgetView> view;
    std::unique_ptr<ControlModel> model;
    void applyColours() const { view->showColours(model->state().colours); }
};

FormWindow::FormWindow(const FormLayout& layout, QWidget* parent)
    : QWidget(parent), layout_(layout), controls_(layout_) {
    installAccessibility();
    setObjectName(qstr(layout.name));
    setWindowTitle(qstr(layout.caption));
    useWindowFont();
    setFixedSize(pixels(layout.clientWidth), pixels(layout.clientHeight));
    holdFixedFrame(this);
    setAutoFillBackground(true);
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
        const QString caption = qstr(row.caption);
        switch (row.kind) {
        case Kind::Button: {
            auto* button = new QPushButton(caption, this);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setAccessibleName(caption);
            control->widget = button;
            break;
        }
        case Kind::ListBox: {
            auto* list = new ListBoxWidget(this);
            list->setAccessibleName(qstr(row.accessibleName));
            control->widget = list;
            break;
        }
        case Kind::TextBox: {
            auto* edit = new TextBoxWidget(caption, this);
            SingleLineValidator::install(edit);
            edit->setAccessibleName(qstr(row.accessibleName));
            control->widget = edit;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(caption, this);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            control->widget = label;
            break;
        }
        }
        control->widget->setObjectName(qstr(row.name));
        control->widget->setGeometry(pixels(row.left), pixels(row.top), pixels(row.width),
                                     pixels(row.height));
        control->widget->setEnabled(row.enabledAtStart);
        control->view = std::make_unique<WidgetView>(control->widget, row.kind);
        control->model = std::make_unique<ControlModel>(row, *control->view);
        controls_.add(std::move(control));
    }

    for (const ControlRow* row : outcomeOrder(layout_))
        told_.push_back(controls_.find(row->name)->model.get());

    // Keyboard focus follows the tab index; the toolkit skips disabled controls on its own.
    const std::vector<const ControlRow*> order = tabOrder(layout_);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(widget(order[i - 1]->name), widget(order[i]->name));
    if (const ControlRow* first = startFocus(layout_))
        widget(first->name)->setFocus(Qt::OtherFocusReason);
}

void FormWindow::applyColours() {
    applyWindowBackground(this, layout_.background);
    for (const Control* control : controls_.inTabIndexOrder())
        control->applyColours();
}

bool FormWindow::event(QEvent* event) {
    // System colours follow the desktop when its palette changes.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
    return QWidget::event(event);
}

void FormWindow::onClick(std::string_view buttonName, std::function<void()> handler) {
    auto* pushButton = static_cast<QPushButton*>(controls_.button(buttonName).widget);
    connect(pushButton, &QPushButton::clicked, this,
            [this, handler = std::move(handler)] { dispatch(handler); });
}

QWidget* FormWindow::widget(std::string_view name) const {
    const Control* control = controls_.find(name);
    return control ? control->widget : nullptr;
}

FormWindow::Control& FormWindow::control(std::string_view name, Kind kind) {
    return controls_.find(name, kind);
}

CommandButton& FormWindow::button(std::string_view name) {
    return *control(name, Kind::Button).model;
}
ListBox& FormWindow::listBox(std::string_view name) {
    return *control(name, Kind::ListBox).model;
}
TextBox& FormWindow::textBox(std::string_view name) {
    return *control(name, Kind::TextBox).model;
}
Label& FormWindow::label(std::string_view name) {
    return *control(name, Kind::Label).model;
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
    return textMetrics(fontMetrics().lineSpacing(), fontMetrics().horizontalAdvance(QLatin1Char('x')))
        .printLineHeight;
}

qreal FormWindow::printTabStop() const {
    return printTabStopPixels(layout_);
}

void FormWindow::paintEvent(QPaintEvent* event) {
    if (printed_.empty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    paintPrinted(painter, event->rect(), *this, width());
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
    // The title and text of an error report and the sentence of what the command did come from
    // the core; here they are only shown and told to a listening screen reader.
    if (!QAccessible::isActive()) {
        dispatchCommand(command, *dialogs_);
        return;
    }
    // A command that opens a dialog runs a nested event loop: the news waiting must not be given out
    // inside it, or this command's own would be cut off from the burst.
    telling_.stop();
    const Dispatched told = dispatchCommand(
        command, *dialogs_,
        [this] {
            const PrintTally printed{printed_.size(), printClears_,
                                     static_cast<int>(printedRows(*this).size())};
            return rt::windowState(told_, printed);
        },
        burst_);
    if (!told.goesOn)
        return;
    news_ = QString::fromStdString(told.outcome);
    if (news_.isEmpty()) {
        // The burst came back to where it began: nothing to tell, and the next command starts anew.
        burst_.said();
        return;
    }
    // As the page does: the news of the commands so far, once they pause.
    constexpr int tellDelayMs = 150;
    telling_.start(tellDelayMs, this);
}

void FormWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() != telling_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    telling_.stop();
    announce(this, news_);
    news_.clear();
    burst_.said();
}

} // namespace rt
