/*
 * Builds a table in two steps: ParseColumns fixes the columns from the first element, then one
 * parser decodes each element into m_dr, which is moved into the table.
 */
#include "framework/core/JsonDataTableParsing.h"

#include "platform/JsonDepth.h"

int DataTable::ColumnIndex(std::string_view name) const {
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == name) return static_cast<int>(i);
    return -1;
}

const JsonValue& DataTable::Value(size_t row, std::string_view column) const {
    // Static, so the returned reference stays valid after the call.
    static const JsonValue kNull;
    int c = ColumnIndex(column);
    if (row >= m_rows.size() || c < 0) return kNull;
    // Relies on the row having been made after the last AddColumn, since NewRow fixes its width.
    return m_rows[row].values[static_cast<size_t>(c)];
}

void JsonDataTableParsing::ParseColumns(DataTable& table, std::string_view objectJson) {
    JsonValue object = JsonValue::parse(objectJson, nullptr, false);
    if (!object.is_object()) return;
    for (const auto& [name, value] : object.items()) table.AddColumn(name);
}

DataTable JsonDataTableParsing::JsonStringToDataTable(std::string_view json) {
    DataTable table;
    JsonDataTableParsing parser;
    if (eng::JsonNestedDeeperThan(json)) return table;
    // With exceptions off, malformed text gives a discarded value, which fails the array test
    // below.
    JsonValue array = JsonValue::parse(json, nullptr, false);
    if (!array.is_array() || array.empty()) return table;
    ParseColumns(table, array.front().dump());
    parser.m_table = &table;
    for (const JsonValue& element : array) {
        // The previous row was moved away, and JsonDecode writes by index, so m_dr must be sized
        // again.
        parser.NewData(table);
        parser.StartJsonDecode(std::make_shared<JsonValue>(element));
        table.AddRow(std::move(parser.m_dr));
    }
    return table;
}

void JsonDataTableParsing::JsonDecode() {
    if (!m_table || !m_JsonObject) return;
    for (const auto& [name, value] : m_JsonObject->items()) {
        int c = m_table->ColumnIndex(name);
        if (c >= 0) m_dr.values[static_cast<size_t>(c)] = value;
    }
}
