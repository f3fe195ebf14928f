/*
 * Pairs each stored value with a declaration holding its default, meaning and range. The declare
 * calls build a record and pass it to add, which keeps it and fills in a missing value. The typed
 * getters look up that record first and then the stored value, falling back to the default when
 * the kinds differ. Nothing here writes to disk, so changes last only once save() runs.
 */
#include "platform/prefs/Settings.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform {

namespace {
std::string shown(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

bool Settings::add(Declared d) {
    bool known = false;
    for (auto& e : declared_)
        if (e.key == d.key) {
            e = d;
            known = true;
        }
    if (!known) declared_.push_back(d);
    // A stored value wins over the default even when its kind is wrong; the getters deal with that
    // on reading.
    if (hasKey(d.key)) return false;
    setValue(d.key, d.value);
    return true;
}

bool Settings::declare(const std::string& key, const std::string& defaultValue,
                       const std::string& meaning) {
    return add({key, defaultValue, meaning, defaultValue});
}

bool Settings::declareNumber(const std::string& key, double defaultValue, double low, double high,
                             const std::string& meaning) {
    // The text has the stream's six significant digits (0.1234567 shows as 0.123457), while the
    // value keeps full precision.
    return add({key, shown(defaultValue), meaning, defaultValue, low, high});
}

bool Settings::declareFlag(const std::string& key, bool defaultValue, const std::string& meaning) {
    return add({key, defaultValue ? "true" : "false", meaning, defaultValue});
}

bool Settings::declareNumbers(const std::string& key, const std::vector<double>& defaultValue,
                              const std::string& meaning) {
    std::string text = "[";
    for (size_t i = 0; i < defaultValue.size(); ++i)
        text += (i ? ", " : "") + shown(defaultValue[i]);
    return add({key, text + "]", meaning, defaultValue});
}

const Settings::Declared* Settings::declaration(const std::string& key) const {
    // The pointer goes into declared_, so a later declaration that grows the vector invalidates
    // it.
    for (const auto& d : declared_)
        if (d.key == key) return &d;
    return nullptr;
}

std::string Settings::text(const std::string& key) const {
    const Declared* d = declaration(key);
    return getString(key, d ? d->defaultValue : std::string());
}

double Settings::number(const std::string& key) const {
    const Declared* d = declaration(key);
    if (!d || !std::holds_alternative<double>(d->value)) return 0.0;
    double v = std::get<double>(d->value);
    if (const Value* x = value(key)) {
        if (const double* n = std::get_if<double>(x))
            v = *n;
        else if (const int* i = std::get_if<int>(x))
            v = *i;
    }
    // The default is clamped too, and low must not exceed high: with a range of 0 to 1, a stored 3
    // reads as 1.
    return std::clamp(v, d->low, d->high);
}

bool Settings::flag(const std::string& key) const {
    const Declared* d = declaration(key);
    if (!d || !std::holds_alternative<bool>(d->value)) return false;
    const Value* x = value(key);
    // No conversion: a stored 1 or "true" gives the default.
    if (const bool* b = x ? std::get_if<bool>(x) : nullptr) return *b;
    return std::get<bool>(d->value);
}

std::vector<double> Settings::numbers(const std::string& key) const {
    const Declared* d = declaration(key);
    if (!d || !std::holds_alternative<std::vector<double>>(d->value)) return {};
    const auto& def = std::get<std::vector<double>>(d->value);
    const Value* x = value(key);
    if (const auto* l = x ? std::get_if<std::vector<double>>(x) : nullptr;
        l && l->size() == def.size())
        return *l;
    return def;
}

void Settings::setNumber(const std::string& key, double v) {
    // Checked before clamping, which would let NaN through; JSON has no NaN, and the null written
    // instead would make the file corrupt at the next read.
    if (!std::isfinite(v)) return;
    if (const Declared* d = declaration(key); d && std::holds_alternative<double>(d->value))
        v = std::clamp(v, d->low, d->high);
    setValue(key, v);
}

void Settings::setNumbers(const std::string& key, const std::vector<double>& v) {
    // One bad element drops the whole list, leaving the old value.
    if (!std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); })) return;
    setValue(key, v);
}

}  // namespace platform
