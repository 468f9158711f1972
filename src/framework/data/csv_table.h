#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace Corvel::csv {

// The members of one record, as its Fields lists them.
using RecordFields = std::function<void(engine::FieldVisitor&)>;

// What the table reader needs of the record list it fills.
// The current record is one object, reset in place by Begin, so references to its members stay
// valid from line to line.
class RecordBuilder {
 public:
  virtual ~RecordBuilder() = default;
  virtual void Reserve(size_t /*lines*/) {}         // the most records the table can give
  virtual void Begin() = 0;                         // the current record made empty
  virtual void Visit(engine::FieldVisitor& v) = 0;  // the current record's members
  virtual void Keep() = 0;                          // the current record is accepted
};

// The lines of a text: cut at every line feed, one trailing carriage return removed from each;
// a final line feed leaves a last empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Fills records from a table: a header line, then one record per data line (ParseLineToObject).
void ReadTable(std::string_view text, bool strict, RecordBuilder& builder);
// Fills one record from name and value lines; the first line is a header and is skipped.
void ReadNameValueLines(std::string_view text, const RecordFields& fields);

// "name,name,...", then a line feed.
void WriteHeader(const RecordFields& fields, std::string& out);
// One cell per member, joined by ",", without a line break.
void WriteObjectToLine(const RecordFields& fields, std::string& out);
// A header line, then one "name,value" line per member.
void WriteNameValueLines(const RecordFields& fields, std::string& out);

}  // namespace Corvel::csv
