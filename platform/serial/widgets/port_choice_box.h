#pragma once

#include <QString>
#include <functional>

class QComboBox;

namespace kito {

// Fills a port box with "Com1" ... "Com16" (item i is port i + 1), each with
// the device `deviceOf` names for it; entries whose device is missing are
// greyed but stay choosable, so that a device plugged in later can be chosen.
void FillPortChoices(QComboBox* box, const std::function<QString(int number)>& deviceOf);

}  // namespace kito
