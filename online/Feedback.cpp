/*
 * Checks, builds, sends and reads back feedback. SubmitFeedback posts MakeFeedbackBody's JSON
 * through HttpClient and maps the reply through FeedbackOutcome to one of the fixed texts;
 * FeedbackValidationTip is run on its own, before sending.
 */
#include "online/Feedback.h"

#include <json/json.h>

#include "online/HttpClient.h"
#include "online/ServerAddress.h"

std::optional<std::string> FeedbackValidationTip(const std::string& content, const std::string& contact,
                                                 const AccountState& account) {
    if (content.empty()) {
        return kFeedbackContentEmptyTip;
    }
    if (contact.empty()) {
        return kFeedbackContactEmptyTip;
    }
    // An empty user id blocks sending, whether it was never set or was cleared by SignOut.
    if (account.UserId().empty()) {
        return kFeedbackSignInTip;
    }
    return std::nullopt;
}

std::string MakeFeedbackBody(const std::string& content, const std::string& contact) {
    Json::Value document(Json::objectValue);
    document["content"] = content;
    document["contact"] = contact;
    return Json::StyledWriter().write(document);
}

std::string FeedbackOutcome(const std::string& reply) {
    Json::Value root;
    Json::Reader reader;
    // A reply that is not JSON is reported as a network error, even when the transfer itself
    // succeeded.
    if (!reader.parse(reply, root, true)) {
        return kFeedbackNetworkErrorText;
    }
    if (!root.isObject()) {
        return kFeedbackUnknownErrorText;
    }
    const Json::Value& ret = root["ret"];
    // A missing ret reads as null, so {} counts as sent, and so does {"ret":0}; {"ret":"0"} or
    // {"ret":1} gives the unknown error.
    if (ret.isNull()) {
        return kFeedbackSentText;
    }
    const bool accepted = ret.isIntegral() && ret.isConvertibleTo(Json::intValue) && ret.asInt() == 0;
    return accepted ? kFeedbackSentText : kFeedbackUnknownErrorText;
}

std::string SubmitFeedback(const std::string& content, const std::string& contact, std::stop_token stop) {
    // A failed post may still carry a JSON error body; it must never read as accepted.
    const Result<std::string> reply =
        HttpClient::Instance()->PostJson(MakeFeedbackBody(content, contact), FeedbackUrl(), stop);
    if (!reply) {
        return kFeedbackNetworkErrorText;
    }
    return FeedbackOutcome(*reply);
}
