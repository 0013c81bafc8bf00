// Sun times as JSON: one object for one date, an array of objects for a list.
#pragma once

#include "ReportWriter.h"

#include <ostream>
#include <string>
#include <string_view>

namespace daylit {

class TJsonReport : public TReportWriter {
  public:
    TJsonReport(std::ostream& out, TReportShape shape);
    void BeginPlace(const TPlace& place) override;
    void Day(const TPlace& place, const TSunDay& day) override;
    void Finish() override;

  private:
    // Appends a member's key and value text at a nesting depth (1: the record's own members),
    // with the separator and layout the record is written in.
    void AppendMember(std::string& text, int depth, bool first, std::string_view key,
                      std::string_view value) const;
    void AppendClose(std::string& text, int depth) const;

    std::ostream& Out;
    TReportShape Shape;
    int Indent; // spaces per level, or -1 for one line
    bool First = true;
    // The current place's members as text, written unchanged into each of its records: the
    // name before the date, the rest after it.
    std::string NameMember;
    std::string PlaceMembers;
    std::string Record; // reused from day to day
};

} // namespace daylit
