/*
 * Each setter passes the size of its own field, so the limit follows the array if its declaration
 * changes.
 */
#include "framework/interfaces/ipluginfactory.h"

#include "framework/base/textfield.h"

namespace LYR3 {

bool FactoryInfo::setVendor(std::string_view text) { return copyToField8(text, vendor, sizeof vendor); }
bool FactoryInfo::setUrl(std::string_view text) { return copyToField8(text, url, sizeof url); }
bool FactoryInfo::setEmail(std::string_view text) { return copyToField8(text, email, sizeof email); }

} // namespace LYR3
