#include "app/EngineTexts.h"

#include <QCoreApplication>

namespace {

// The engine's texts that are shown to the user, listed for the translation tools.
[[maybe_unused]] constexpr const char* kShownTexts[] = {
    QT_TRANSLATE_NOOP("Engine", "请输入图片的宽度!"),
    QT_TRANSLATE_NOOP("Engine", "图片宽度必须为数字!"),
    QT_TRANSLATE_NOOP("Engine", "请输入图片的高度!"),
    QT_TRANSLATE_NOOP("Engine", "图片高度必须为数字!"),
    QT_TRANSLATE_NOOP("Engine", "压缩失败"),
    QT_TRANSLATE_NOOP("Engine", "已保留原文件"),
    QT_TRANSLATE_NOOP("Engine", "完成"),
    QT_TRANSLATE_NOOP("Engine", "压缩完成"),
};

}  // namespace

QString EngineText(const std::string& text) {
    return QCoreApplication::translate("Engine", text.c_str());
}
