#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "online/AccountState.h"

inline constexpr const char* kFeedbackContentEmptyTip = "反馈内容不能为空!";
inline constexpr const char* kFeedbackContactEmptyTip = "联系方式不能为空!";
inline constexpr const char* kFeedbackSignInTip = "请先登录后进行反馈!";
inline constexpr const char* kFeedbackSentText = "反馈信息已提交!";
inline constexpr const char* kFeedbackUnknownErrorText = "未知错误";
inline constexpr const char* kFeedbackNetworkErrorText = "网络错误!";

// The tip the feedback window shows instead of sending, or nothing when the feedback can be sent.
// Checked in order: the comment, the contact, the signed-in user. Blanks count as text.
std::optional<std::string> FeedbackValidationTip(const std::string& content, const std::string& contact,
                                                 const AccountState& account);

// The JSON document posted: {"contact", "content"} in jsoncpp's styled form, UTF-8.
std::string MakeFeedbackBody(const std::string& content, const std::string& contact);

// The outcome text for the server's reply: sent when it is a JSON object whose `ret` is 0 or missing,
// unknown error for any other JSON, network error when the reply is not JSON (or empty).
std::string FeedbackOutcome(const std::string& reply);

// Posts the feedback to the configured feedback server and returns the outcome text to show.
// Blocks for up to the client's time-out, or until stop is requested (a network error then).
std::string SubmitFeedback(const std::string& content, const std::string& contact, std::stop_token stop = {});
