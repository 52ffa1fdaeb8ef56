#pragma once
// A JSON array of flat objects as a data table: one column per member name
// of the first element, one row per element.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/SerializerJson_Old.h"

// A table of named columns and rows of JSON values.
class DataTable {
public:
    struct Row {
        std::vector<JsonValue> values;  // one per column, null until set
    };

    void AddColumn(std::string name) { m_columns.push_back(std::move(name)); }
    const std::vector<std::string>& Columns() const { return m_columns; }
    // -1 when the table has no column of that name.
    int ColumnIndex(std::string_view name) const;
    Row NewRow() const { return Row{std::vector<JsonValue>(m_columns.size())}; }
    void AddRow(Row row) { m_rows.push_back(std::move(row)); }
    const std::vector<Row>& Rows() const { return m_rows; }
    // The value in the named column of the row; null for an unknown column.
    const JsonValue& Value(size_t row, std::string_view column) const;

private:
    std::vector<std::string> m_columns;
    std::vector<Row> m_rows;
};

class JsonDataTableParsing : public SerializerJson_Old {
public:
    // An empty table for text that is not a non-empty array of objects.
    static DataTable JsonStringToDataTable(std::string_view json);
    static void ParseColumns(DataTable& table, std::string_view objectJson);
    void NewData(DataTable& table) { m_dr = table.NewRow(); }

    JsonPtr JsonEncode() override { return m_JsonObject; }
    // Each member goes to its column; a member without a column is skipped.
    void JsonDecode() override;

    DataTable::Row m_dr;

private:
    const DataTable* m_table = nullptr;
};
