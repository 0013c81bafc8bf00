/*
 * Writes and reads comma-separated text one field or line at a time, with no state kept between
 * calls. CsvField and SplitCsvLine mirror each other, but the apostrophe from FormulaSafe stays on
 * when read back. Text that needs both must pass through FormulaSafe first: once quoted, it starts
 * with a quote and the formula sign goes unseen.
 */
#include "CsvText.h"

namespace daylit {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    // Text of blanks alone is used up by the first loop, so emptiness is tested again before
    // back() is read.
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::string CsvField(std::string_view text) {
    // Blanks at either end force quotes because SplitCsvLine would trim them from an unquoted
    // field.
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
    if (!quoted) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"') {
            field += '"';
        }
        field += c;
    }
    field += '"';
    return field;
}

std::string FormulaSafe(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) {
        std::string guarded(1, '\'');
        guarded.append(text);
        return guarded;
    }
    return std::string(text);
}

// A carriage return is no blank here: it stays in an unquoted last field, and after a closing
// quote it makes the line fail.
std::optional<std::vector<std::string>> SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        // Skip blanks before a field, to see whether it opens with a quote.
        std::size_t start = at;
        while (start < line.size() && IsBlank(line[start])) {
            ++start;
        }
        if (start < line.size() && line[start] == '"') {
            std::string field;
            std::size_t i = start + 1;
            for (;;) {
                if (i >= line.size()) {
                    return std::nullopt; // the quote is never closed
                }
                if (line[i] == '"') {
                    // A doubled quote stands for one, so "a""b" gives a"b; a single one closes the
                    // field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && IsBlank(line[i])) {
                ++i;
            }
            fields.push_back(std::move(field));
            if (i == line.size()) {
                return fields;
            }
            if (line[i] != ',') {
                return std::nullopt; // text after the closing quote
            }
            at = i + 1;
            continue;
        }
        const std::size_t comma = line.find(',', at);
        const std::string_view field =
            line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at);
        if (field.find('"') != std::string_view::npos) {
            return std::nullopt; // a quote inside an unquoted field
        }
        fields.emplace_back(Trimmed(field));
        if (comma == std::string_view::npos) {
            return fields;
        }
        // After a trailing comma this equals line.size(), which substr accepts, so "a," gives a
        // and then an empty field.
        at = comma + 1;
    }
}

} // namespace daylit
