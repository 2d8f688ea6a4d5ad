// The arrays view on Qt Widgets. It only draws what the record holds: tables are built again only
// when the arrays held change shape, and each command fills their cells once.
#include "ArrayView.h"

#include "ArrayTable.h"
#include "Fonts.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace rt {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

ArrayView::ArrayView(ArrayRecord& record, QWidget* beside) : record_(record), beside_(beside) {
    // Set explicitly, because the application's font is the program windows' own once
    // useWindowFont() has run.
    setFont(desktopFont());
    setWindowTitle((beside ? beside->windowTitle() : QString()) + QStringLiteral(": arrays"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // An open arrays view doesn't keep the application running after the program's last window has
    // closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAccessibleName(windowTitle());

    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("What the last click did: the cells it wrote say \u201cwrote\u201d, "
                                  "the cells it read the number of each read, in order."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    arrays_ = new QWidget(this);
    layout->addWidget(arrays_);
    // This row layout is made once. rebuild() empties it and fills it again, so it must exist
    // before the first call.
    new QHBoxLayout(arrays_);
    arrays_->layout()->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    first_ = new QPushButton(QStringLiteral("First"), this);
    back_ = new QPushButton(QStringLiteral("Back"), this);
    next_ = new QPushButton(QStringLiteral("Next"), this);
    last_ = new QPushButton(QStringLiteral("Last"), this);
    first_->setAccessibleDescription(QStringLiteral("Before the first step (Alt+F)"));
    back_->setAccessibleDescription(QStringLiteral("One step back (Alt+B)"));
    next_->setAccessibleDescription(QStringLiteral("One step on (Alt+N)"));
    last_->setAccessibleDescription(QStringLiteral("After the last step (Alt+L)"));
    for (QPushButton* b : {first_, back_, next_, last_}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    layout->addLayout(bar);
    // Window-wide keys, wherever focus is in the view, tables included.
    const std::pair<QPushButton*, QKeySequence> keys[] = {{first_, QKeySequence(Qt::ALT | Qt::Key_F)},
                                                          {back_, QKeySequence(Qt::ALT | Qt::Key_B)},
                                                          {next_, QKeySequence(Qt::ALT | Qt::Key_N)},
                                                          {last_, QKeySequence(Qt::ALT | Qt::Key_L)}};
    for (const auto& [button, sequence] : keys) {
        // The key clicks the button instead of calling setPosition() itself, so keyboard and mouse
        // share one path.
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    connect(first_, &QPushButton::clicked, this, [this] { setPosition(0); });
    // The position is unsigned: at 0, subtracting 1 would wrap to a huge value, which
    // setPosition() would clamp to the last step instead of staying at the start.
    connect(back_, &QPushButton::clicked, this, [this] { setPosition(position_ ? position_ - 1 : 0); });
    // No check is needed at the end: with 5 steps and position 5, the 6 asked for is clamped back
    // to 5.
    connect(next_, &QPushButton::clicked, this, [this] { setPosition(position_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { setPosition(record_.steps().size()); });

    step_ = new QLabel(this);
    step_->setWordWrap(true);
    step_->setTextFormat(Qt::PlainText);
    // Room for about 40 characters, so the wrapping label isn't squeezed into a narrow column when
    // the tables are small or absent.
    step_->setMinimumWidth(step_->fontMetrics().averageCharWidth() * 40);
    layout->addWidget(step_);
    layout->addStretch();

    record_.setListener([this] { commandEnded(); });
    // Called directly because fill() rebuilds only on a change of shapes, and with no arrays both
    // lists are empty and equal.
    rebuild();
    fill();
}

ArrayView::~ArrayView() {
    // The listener captures this view, so it is taken back before the view goes. The record must
    // outlive the view.
    record_.setListener({});
}

void ArrayView::showBeside() {
    adjustSize();
    if (beside_) {
        const QRect frame = beside_->frameGeometry();
        // QRect::right() is the last pixel inside the frame, hence the 1; the 8 is the gap. A
        // frame at x 100 and 400 wide has right() 499, and the view starts at 508.
        move(frame.right() + 1 + 8, frame.top());
    }
    show();
}

void ArrayView::closeEvent(QCloseEvent* event) {
    // Closed, nothing more is recorded: the program runs on as without the view.
    record_.setRecording(false);
    // Detaches only this view's own record; another recorder attached since then stays.
    if (arrayRecorder() == &record_)
        attachArrayRecorder(nullptr);
    event->accept();
}

QTableWidget* ArrayView::table(int array) const {
    return array >= 0 && static_cast<std::size_t>(array) < tables_.size()
               ? tables_[static_cast<std::size_t>(array)]
               : nullptr;
}

QString ArrayView::sentence() const {
    return step_->text();
}

// Runs as the record's listener. It jumps to the position after the last step, so a replay left
// halfway through the previous command doesn't carry over.
void ArrayView::commandEnded() {
    position_ = record_.steps().size();
    fill();
}

void ArrayView::rebuild() {
    auto* old = arrays_->layout();
    while (QLayoutItem* item = old->takeAt(0)) {
        // Deleting the box deletes the heading and table inside it. The trailing stretch has no
        // widget, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    // These still point at the widgets just deleted. The three lists are refilled together, so
    // index n means the same array in each, as in the record.
    tables_.clear();
    headings_.clear();
    shapes_.clear();
    auto* row = static_cast<QHBoxLayout*>(arrays_->layout());
    for (std::size_t n = 0; n < record_.arrays().size(); ++n) {
        const ArrayRecord::Entry& e = record_.arrays()[n];
        shapes_.push_back(arrayShape(e));
        auto* box = new QWidget(arrays_);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* heading = new QLabel(box);
        heading->setWordWrap(true);
        heading->setTextFormat(Qt::PlainText);
        auto* table = newArrayTable(e, box);
        heading->setBuddy(table);
        column->addWidget(heading);
        column->addWidget(table);
        column->addStretch();
        row->addWidget(box);
        tables_.push_back(table);
        headings_.push_back(heading);
    }
    row->addStretch();
}

// Brings headings, tables and sentence to position_. Both a finished command and a replay step end
// here, so either can notice changed arrays.
void ArrayView::fill() {
    std::vector<std::string> shapes;
    for (const auto& e : record_.arrays())
        shapes.push_back(arrayShape(e));
    // Compares the whole lists in order, so an added, removed or reshaped array rebuilds all the
    // tables.
    const bool rebuilt = shapes != shapes_;
    bool grown = false;
    if (rebuilt)
        rebuild();
    // A position kept from a longer command could lie past the end of the record now held, so it
    // is clamped before the tables and the sentence use it.
    position_ = std::min(position_, record_.steps().size());
    for (std::size_t n = 0; n < tables_.size(); ++n) {
        const int array = static_cast<int>(n);
        headings_[n]->setText(qs(record_.declaration(array)));
        if (fillArrayTable(tables_[n], record_, array, position_))
            grown = true;
    }

    const QString text = qs(record_.stepText(position_));
    step_->setText(text);
    step_->setAccessibleName(text);
    // New arrays (a Display's first lngIDs) need room: the window takes the size they ask for.
    if (rebuilt || grown)
        QTimer::singleShot(0, this, [this] { adjustSize(); });
}

void ArrayView::setPosition(std::size_t position) {
    // Values past the end are accepted and mean after the last step.
    position_ = std::min(position, record_.steps().size());
    fill();
    // Each step is spoken where focus stays, on the step buttons.
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // fill() has already put the new sentence in the label, so the text read here belongs to the
    // new position.
    QAccessibleAnnouncementEvent event(step_, step_->text());
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&event);
#else
    // Before Qt 6.8 there is no announcement event. The alert carries no text of its own, which is
    // why fill() also sets the sentence as the label's accessible name.
    QAccessibleEvent event(step_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
#endif
}

} // namespace rt
