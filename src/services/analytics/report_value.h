#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

// One property value of an analytics record, keeping the kinds the services tell apart.
using ReportValue =
    std::variant<std::nullptr_t, bool, int32_t, int64_t, float, double, std::string>;

// The value as text: "" for null, "true"/"false", numbers in their shortest round-trip form.
std::string ReportValueText(const ReportValue& value);
