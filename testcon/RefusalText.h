#pragma once

// A control's refusal as the container shows it: "Error 380: <description>".

#include "ControlError.h"

#include <QString>

namespace TestContainer {

QString refusalText(const ZunelCore::ControlError &error);

} // namespace TestContainer
