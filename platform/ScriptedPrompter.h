#pragma once
// A Prompter for tests: it records every request and answers from queues the test fills. A request
// with no answer queued gets the safe answer (the default button, or cancel) and is recorded too.

#include "platform/Prompter.h"

#include <deque>
#include <functional>
#include <vector>

namespace ostrel {

class ScriptedPrompter : public Prompter {
public:
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    // Filter entries for saveFileChoice; with none queued the entry the request opened with stays.
    std::deque<int> saveFilterAnswers;

    std::vector<MessageRequest> messages;
    std::vector<FileRequest> openRequests;
    std::vector<FileRequest> saveRequests;
    std::vector<QString> inputPrompts;

    // Runs while each request is open, before it is answered: a test closes the window the request
    // came from here, as shutdown or the hand-off of a graph data file closes it under a real dialog.
    std::function<void()> whileOpen;

    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const FileRequest& request) override;
    std::optional<QString> saveFile(const FileRequest& request) override;
    // Answers from saveAnswers (recorded in saveRequests) and saveFilterAnswers; a name without an
    // extension gets the default extension, as the real dialog adds it.
    std::optional<FileChoice> saveFileChoice(const FileRequest& request, int filterIndex,
                                             const QString& defaultExtension) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial) override;

    // Texts of the messages shown so far, in order.
    QStringList messageTexts() const;

private:
    void runWhileOpen();
};

} // namespace ostrel
