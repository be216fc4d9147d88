#pragma once

#include <functional>
#include <memory>

#include <QString>

class QObject;
class QWidget;
class WindowImplBase;

// What the online dialogs borrow from the program's shell, which owns the prompt box and the drop
// shadow of its boxes.

// Shows a notice with one button over owner and returns once it is confirmed.
using ModalPromptFunction = std::function<void(WindowImplBase& owner, const QString& text)>;

// Gives a box its drop shadow; the returned object keeps the shadow and is destroyed before the box.
using BoxShadowFunction = std::function<std::unique_ptr<QObject>(QWidget* box)>;
