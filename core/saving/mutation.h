#pragma once

#include "core/saving/apimutation.h"

#include <QJsonObject>

#include <optional>
#include <type_traits>

namespace tamrik {

// The draft of a write that sends nothing, or the answer of one whose answer says nothing.
struct Nothing
{
    static Nothing fromJson(const QJsonObject &) { return {}; }
};

// A write of a screen, typed: it takes the draft the screen built and sends it through its
// endpoint call, and hands the answer on as its record, so no screen packs or unpacks JSON. Bind
// busy labels and buttons to pending() and pendingChanged().
template<class Draft, class Answer = Nothing>
class Mutation final : public ApiMutation
{
public:
    using Call = std::function<QFuture<QJsonValue>(const Draft &draft)>;

    struct Options
    {
        // Shown as a success notice when not empty.
        QString successText;
        std::function<void(const Answer &answer)> onSuccess = {};
        std::function<void(const std::exception_ptr &error)> onError = {};
        // False when the screen shows a failure itself, without the error notice.
        bool errorNotice = true;
    };

    Mutation(ReadCache &cache, Notices &notices, Call call, Options options, QObject *parent)
        : ApiMutation(cache, notices, untyped(std::move(options)), parent)
        , m_call(std::move(call))
    {}

    // Ignored while a run is pending.
    void run(const Draft &draft = {})
    {
        if (pending())
            return;
        m_draft = draft;
        send([this, draft] { return m_call(draft); });
    }
    // The draft of the run in progress, or of the last run.
    const std::optional<Draft> &draft() const { return m_draft; }

private:
    static Answer answerOf(const QJsonValue &answer)
    {
        if constexpr (std::is_same_v<Answer, QJsonValue>)
            return answer;
        else
            return Answer::fromJson(answer.toObject());
    }

    static ApiMutation::Options untyped(Options options)
    {
        std::function<void(const QJsonValue &)> onSuccess;
        if (options.onSuccess) {
            onSuccess = [typed = std::move(options.onSuccess)](const QJsonValue &answer) {
                typed(answerOf(answer));
            };
        }
        return {std::move(options.successText),
                std::move(onSuccess),
                std::move(options.onError),
                options.errorNotice};
    }

    Call m_call;
    std::optional<Draft> m_draft;
};

} // namespace tamrik
