#pragma once
// The word lists and sample texts of the SQL dialects, one source file per dialect.
#include <span>
#include <string_view>

#include "editor/highlighters/highlighter_sql.h"

struct TSQLWordList {
  std::string_view name;
  int kind;
  std::string_view words;  // comma-separated
};

struct TSQLDialectData {
  std::span<const TSQLWordList> lists;  // in the order they go into the keyword table
  std::string_view sample;              // lines joined by CR LF
};

extern const TSQLDialectData kSqlStandardData;
extern const TSQLDialectData kSqlInterbase6Data;
extern const TSQLDialectData kSqlMSSQL7Data;
extern const TSQLDialectData kSqlMySQLData;
extern const TSQLDialectData kSqlOracleData;
extern const TSQLDialectData kSqlSybaseData;
extern const TSQLDialectData kSqlIngresData;
extern const TSQLDialectData kSqlMSSQL2KData;

const TSQLDialectData& SQLDialectData(TSQLDialect dialect);
