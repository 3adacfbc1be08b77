// Checks that each line of a file parses as T-SQL (SQL Server) with node-sql-parser.
// Usage: node tsql_check.js <node_modules folder> <statements file>
// The '?' markers of ODBC become @P1, @P2, ... as the SQL Server driver sends them.
'use strict';
const path = require('path');
const fs = require('fs');
const { Parser } = require(path.join(process.argv[2], 'node-sql-parser'));

function markersToVariables(sql) {
  let out = '';
  let inString = false;
  let n = 0;
  for (const c of sql) {
    if (c === "'") {
      inString = !inString;
    }
    out += !inString && c === '?' ? '@P' + ++n : c;
  }
  return out;
}

const parser = new Parser();
let failed = 0;
for (const line of fs.readFileSync(process.argv[3], 'utf8').split('\n')) {
  if (line.trim() === '') {
    continue;
  }
  try {
    parser.astify(markersToVariables(line), { database: 'transactsql' });
    console.log('OK   ' + line);
  } catch (e) {
    failed++;
    console.log('FAIL ' + line + '\n     ' + String(e.message).split('\n')[0].slice(0, 300));
  }
}
process.exit(failed === 0 ? 0 : 1);
