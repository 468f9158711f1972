#pragma once
#include <map>
#include <string>
#include <vector>

// The daily revenue thresholds by country: a JSON object from a country code to an array of
// five numbers (the day's revenue of the top 10, 20, 30, 40 and 50 percent of players).
using ViradaTable = std::map<std::string, std::vector<double>>;

struct ViradaTableRead {
  ViradaTable table;
  bool parsed = false;               // the text was a JSON object
  std::string error;                 // why it was not, when it was not
  std::vector<std::string> skipped;  // one line per row that was not five numbers
};

// Reads the table as data only: a row whose value is not an array of exactly five finite
// numbers is skipped (and said in `skipped`); nothing else in the text is used.
ViradaTableRead ReadViradaTable(const std::string& text);
// The table as the JSON text it was read from (rows in country order).
std::string ViradaTableText(const ViradaTable& table);
