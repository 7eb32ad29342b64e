#pragma once

// Registers with the main window's menu the forms of the store, file-source and calendar
// registers: stores, store and operation types, output files, file origins, origin codes
// (and their inquiry), justifications, configurations, accounting closing, bank holidays
// and daylight-saving periods.
void sbRegistraFormsCadastrosLojas();
