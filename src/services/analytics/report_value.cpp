/*
 * Turns a property value into text by visiting the variant with one overload per kind it can hold,
 * so a bool picks its own overload and is not printed as an integer.
 */
#include "services/analytics/report_value.h"

#include "framework/core/text_conversion.h"

std::string ReportValueText(const ReportValue& value) {
  struct Text {
    std::string operator()(std::nullptr_t) const { return ""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return framework::NumberText(f); }
    std::string operator()(double d) const { return framework::NumberText(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Text{}, value);
}
