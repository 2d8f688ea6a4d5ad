// The arrays view of the desktop: a second window beside the program's that draws the record of
// the arrays, each array as a table with its indices, and steps through the last command.
#pragma once

#include "ArrayRecord.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace rt {

class ArrayView : public QWidget {
    Q_OBJECT
public:
    // Draws `record` after each command until closed; `beside` is the program's window.
    ArrayView(ArrayRecord& record, QWidget* beside);
    ~ArrayView() override;

    // Moves to the right of the program's window and shows without taking the keyboard from it.
    void showBeside();

    // The replay: 0 is before the command, steps().size() is after it.
    std::size_t position() const { return position_; }
    void setPosition(std::size_t position);
    QTableWidget* table(int array) const;
    QString sentence() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void commandEnded();
    void rebuild();
    void fill();

    ArrayRecord& record_;
    QWidget* beside_;
    std::size_t position_ = 0;
    std::vector<QTableWidget*> tables_;
    std::vector<QLabel*> headings_;
    std::vector<std::string> shapes_; // what the tables were built for
    QWidget* arrays_ = nullptr;
    QLabel* step_ = nullptr;
    QPushButton* first_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* last_ = nullptr;
};

} // namespace rt
