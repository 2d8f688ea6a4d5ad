// A scripted stand-in for the modal dialogs: each call must match the next expected step.
#pragma once

#include "Form.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

struct DialogStep {
    enum Kind { Message, Input } kind;
    std::string title;
    std::string answer; // what an input box returns; unused for a message box
};

class ScriptedDialogs : public rt::Dialogs {
public:
    void expectMessage(std::string title) { steps_.push_back({DialogStep::Message, std::move(title), {}}); }
    void expectInput(std::string title, std::string answer) {
        steps_.push_back({DialogStep::Input, std::move(title), std::move(answer)});
    }
    bool done() const { return steps_.empty(); }

    // Every message shown, in order, with its title, for checks on the texts.
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<std::pair<std::string, std::string>> prompts;

    void messageBox(std::string_view text, std::string_view title) override {
        messages.emplace_back(std::string(text), std::string(title));
        next(DialogStep::Message, title);
    }
    std::string inputBox(std::string_view prompt, std::string_view title) override {
        prompts.emplace_back(std::string(prompt), std::string(title));
        return next(DialogStep::Input, title).answer;
    }

private:
    DialogStep next(DialogStep::Kind kind, std::string_view title) {
        if (steps_.empty()) {
            ADD_FAILURE() << "unexpected dialog \"" << title << "\"";
            throw std::runtime_error("unexpected dialog");
        }
        DialogStep step = steps_.front();
        steps_.pop_front();
        EXPECT_EQ(step.kind, kind) << "dialog \"" << title << "\"";
        EXPECT_EQ(step.title, title);
        return step;
    }
    std::deque<DialogStep> steps_;
};
