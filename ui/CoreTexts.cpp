/*
 * Collects the core libraries' user-facing texts under the translation context "Core" and turns
 * one of them into the user's language at run time. The array is never read by the program. Each
 * QT_TRANSLATE_NOOP entry only marks its literal so that Qt's extraction tool lists it for
 * translators under that context. CoreText then hands a string produced by the core to
 * QCoreApplication::translate with the same context, so a text is translated only when a listed
 * entry matches it exactly.
 */
#include "ui/CoreTexts.h"

#include <QCoreApplication>

namespace {

// The core's texts that are shown to the user, listed for the translation tools.
[[maybe_unused]] constexpr const char* kShownTexts[] = {
    // engine/ImageBoxText.cpp
    QT_TRANSLATE_NOOP("Core", "请输入图片的宽度!"),
    QT_TRANSLATE_NOOP("Core", "图片宽度必须为数字!"),
    QT_TRANSLATE_NOOP("Core", "请输入图片的高度!"),
    QT_TRANSLATE_NOOP("Core", "图片高度必须为数字!"),
    // engine/ImageJobFinish.cpp
    QT_TRANSLATE_NOOP("Core", "压缩失败"),
    QT_TRANSLATE_NOOP("Core", "已保留原文件"),
    QT_TRANSLATE_NOOP("Core", "完成"),
    QT_TRANSLATE_NOOP("Core", "压缩完成"),
    // online/Feedback.h
    QT_TRANSLATE_NOOP("Core", "反馈内容不能为空!"),
    QT_TRANSLATE_NOOP("Core", "联系方式不能为空!"),
    QT_TRANSLATE_NOOP("Core", "请先登录后进行反馈!"),
    QT_TRANSLATE_NOOP("Core", "反馈信息已提交!"),
    QT_TRANSLATE_NOOP("Core", "未知错误"),
    QT_TRANSLATE_NOOP("Core", "网络错误!"),
    // online/OnlineMessages.h
    QT_TRANSLATE_NOOP("Core", "网络异常,请稍后重试!"),
    QT_TRANSLATE_NOOP("Core", "没有发现新版本!"),
    QT_TRANSLATE_NOOP("Core", "升级失败,程序可能损坏!"),
    // settings/SettingChoices.cpp: the texts of the choices
    QT_TRANSLATE_NOOP("Core", "普通压缩"),
    QT_TRANSLATE_NOOP("Core", "深度压缩"),
    QT_TRANSLATE_NOOP("Core", "极限压缩"),
    QT_TRANSLATE_NOOP("Core", "保持原格式"),
    QT_TRANSLATE_NOOP("Core", "最快"),
    QT_TRANSLATE_NOOP("Core", "均衡模式"),
    QT_TRANSLATE_NOOP("Core", "更小(较慢)"),
    // Why a job failed: engine/VideoFailureText.cpp and engine/ImageFailure.cpp write these in English.
    QT_TRANSLATE_NOOP("Core", "no space left on the disk"),
    QT_TRANSLATE_NOOP("Core", "no permission to read the file or to write into the output folder"),
    QT_TRANSLATE_NOOP("Core", "the file is damaged, incomplete or not a video"),
    QT_TRANSLATE_NOOP("Core", "the file or the output folder is no longer there"),
    QT_TRANSLATE_NOOP("Core", "stopped before it was finished"),
    QT_TRANSLATE_NOOP("Core", "the video encoder (ffmpeg) could not be started"),
    QT_TRANSLATE_NOOP("Core", "the file is no longer in the list"),
    QT_TRANSLATE_NOOP("Core", "the video encoder stopped unexpectedly"),
    QT_TRANSLATE_NOOP("Core", "the result could not be written into the output folder"),
    QT_TRANSLATE_NOOP("Core", "the video encoder wrote no playable video"),
    QT_TRANSLATE_NOOP("Core", "the video encoder could not convert this file"),
    QT_TRANSLATE_NOOP("Core", "the video encoder stopped responding and was ended"),
    QT_TRANSLATE_NOOP("Core", "the picture is damaged or incomplete"),
    QT_TRANSLATE_NOOP("Core", "the file is not the picture its name says"),
    QT_TRANSLATE_NOOP("Core", "the picture is too large"),
    QT_TRANSLATE_NOOP("Core", "the picture could not be compressed"),
    // engine/VideoJobSettings.cpp: a codec its container cannot take
    QT_TRANSLATE_NOOP("Core", "AV1 cannot be written into MOV: choose MP4 or MKV, or H.264 or H.265"),
    QT_TRANSLATE_NOOP("Core",
                      "AV1 needs a frame of at least 64x64 pixels: choose H.264 or H.265 for this file"),
    // engine/VideoFailureText.cpp: an encoder this ffmpeg lacks
    QT_TRANSLATE_NOOP("Core", "this ffmpeg has no H.265 encoder (libx265): choose H.264 in the settings"),
    QT_TRANSLATE_NOOP("Core", "this ffmpeg has no AV1 encoder (libsvtav1): choose H.264 in the settings"),
};

}  // namespace

// Matching is by exact source text. A core message whose wording, punctuation or spacing changes
// stops finding its translation and is shown untranslated, so an entry here has to change together
// with the text the core writes.
QString CoreText(const std::string& text) {
    // The std::string's bytes are read as UTF-8. When no loaded translator has the text under
    // "Core", translate returns the source text itself, which is how texts outside the list pass
    // through unchanged.
    return QCoreApplication::translate("Core", text.c_str());
}
