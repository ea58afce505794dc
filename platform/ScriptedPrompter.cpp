/*
 * A test double that records each request first, runs the test's whileOpen hook while the request
 * counts as open, and then pops the matching answer queue. An empty queue yields the default
 * button or a cancel.
 */
#include "platform/ScriptedPrompter.h"

#include "platform/FileFilter.h"

namespace ostrel {

namespace {
// With no default button, the first positive button of the set is answered: OkCancel gives Ok,
// YesNoCancel gives Yes, RetryCancel gives Retry. The final return covers values outside the
// switch.
MessageAnswer safeAnswer(const MessageRequest& request) {
    if (request.defaultButton)
        return *request.defaultButton;
    switch (request.buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    case MessageButtons::RetryCancel:
        return MessageAnswer::Retry;
    }
    return MessageAnswer::Ok;
}

// A queued nullopt stands for the user cancelling and is consumed like an answer. An empty queue
// also cancels but consumes nothing.
std::optional<QString> takeOrCancel(std::deque<std::optional<QString>>& queue) {
    if (queue.empty())
        return std::nullopt;
    const bool answered = queue.front().has_value();
    const QString text = answered ? *queue.front() : QString();
    queue.pop_front();
    if (!answered)
        return std::nullopt;
    return text;
}
} // namespace

MessageAnswer ScriptedPrompter::message(const MessageRequest& request) {
    messages.push_back(request);
    // The request is recorded before the hook runs, so the hook already sees it in messages.
    runWhileOpen();
    if (messageAnswers.empty())
        return safeAnswer(request);
    const MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::openFile(const FileRequest& request) {
    openRequests.push_back(request);
    runWhileOpen();
    return takeOrCancel(openAnswers);
}

std::optional<QString> ScriptedPrompter::saveFile(const FileRequest& request) {
    saveRequests.push_back(request);
    runWhileOpen();
    return takeOrCancel(saveAnswers);
}

std::optional<FileChoice> ScriptedPrompter::saveFileChoice(const FileRequest& request, int filterIndex,
                                                           const QString& defaultExtension) {
    const std::optional<QString> path = saveFile(request);
    int selected = filterIndex;
    // The filter queue is popped even when the path was cancelled, so each call consumes one
    // filter answer and the two queues stay in step.
    if (!saveFilterAnswers.empty()) {
        selected = saveFilterAnswers.front();
        saveFilterAnswers.pop_front();
    }
    if (!path)
        return std::nullopt;
    return FileChoice{withDefaultExtension(*path, defaultExtension), selected};
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString&, const QString&) {
    inputPrompts.push_back(prompt);
    runWhileOpen();
    return takeOrCancel(inputAnswers);
}

void ScriptedPrompter::runWhileOpen() {
    // A copy: the step may replace itself.
    const std::function<void()> step = whileOpen;
    if (step)
        step();
}

QStringList ScriptedPrompter::messageTexts() const {
    QStringList texts;
    for (const MessageRequest& m : messages)
        texts << m.text;
    return texts;
}

} // namespace ostrel
