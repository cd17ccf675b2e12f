#pragma once
// Answers the editor's questions and dialogs from queues the test fills, and records what
// was asked. An unexpected question fails the test.
#include "controls/user_dialogs.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace pendra::test {

struct FakeDialogs : UserDialogs {
    std::deque<Answer> answers;
    std::deque<QString> fileNames;  // an empty name is a cancelled dialog
    std::deque<Color> colors;
    // Each runs on the next dialog shown and returns its result.
    std::deque<std::function<int(QDialog&)>> dialogActions;

    QStringList questions, notices, errors, filters;
    std::vector<Color> colorsShown;  // the colour each colour dialog started at

    Answer question(QWidget*, const QString& text) override
    {
        questions << text;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return Answer::Cancel;
        }
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Yes and Cancel, from the same queue.
    bool confirm(QWidget* parent, const QString& text) override { return question(parent, text) == Answer::Yes; }
    void notice(QWidget*, const QString& text) override { notices << text; }
    void error(QWidget*, const QString& text) override { errors << text; }
    QString nextFile(const QString& filter)
    {
        filters << filter;
        if (fileNames.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return {};
        }
        QString f = fileNames.front();
        fileNames.pop_front();
        return f;
    }
    QString openFileName(QWidget*, const QString& filter, const QString&) override { return nextFile(filter); }
    QString saveFileName(QWidget*, const QString& filter, const QString&, const QString&) override
    {
        return nextFile(filter);
    }
    bool chooseColor(QWidget*, Color& c) override
    {
        colorsShown.push_back(c);
        if (colors.empty())
            return false;
        c = colors.front();
        colors.pop_front();
        return true;
    }
    int exec(QDialog& dialog) override
    {
        if (dialogActions.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
            return QDialog::Rejected;
        }
        auto action = std::move(dialogActions.front());
        dialogActions.pop_front();
        return action(dialog);
    }
};

}  // namespace pendra::test
