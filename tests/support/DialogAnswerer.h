// Answers the real modal dialogs as they open, by polling for the active modal widget and matching
// each by its title in turn; no fixed sleeps.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

class DialogAnswerer : public QObject {
public:
    struct Step {
        QString title;
        std::function<void(QWidget* dialog)> answer;
    };

    DialogAnswerer();
    void then(QString title, std::function<void(QWidget*)> answer);
    bool done() const { return steps_.empty(); }
    // Titles of dialogs that opened out of script; they are dismissed so the test cannot hang.
    QStringList unexpected;

    // Common answers.
    static std::function<void(QWidget*)> pressOk();
    static std::function<void(QWidget*)> typeAndAccept(const QString& text);
    static std::function<void(QWidget*)> pressEscape();

private:
    void poll();
    std::deque<Step> steps_;
    QTimer timer_;
    QWidget* last_ = nullptr;
};
