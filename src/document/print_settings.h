// The print settings of the process: material and diameter, which pages, how, how many copies.
#pragma once

namespace kelvora {

enum PrintMode : int { PRINTMODE_GRAPHIC = 0, PRINTMODE_TEXT = 1 };

struct PrintSettings {
  int m_nMaterial = 0;         // row of the material table; a file may carry any signed byte
  int m_nDiameter = 5;         // index into the material's diameter list
  int m_nDiameterTenths = 65;  // always DiameterTenths(m_nMaterial, m_nDiameter)
  int m_bSelectedOnly = 0;     // 0 all pages, 1 the selected pages
  int m_nPrintMode = PRINTMODE_TEXT;
  int m_nCopies = 1;        // 1..10
  int m_bClearPrinter = 1;  // send the clear command before the first page
  int m_bDataOnly = 0;      // send the pages without the final print command
  // A text job leaves the Chinese out without telling it page by page: the user chose so when
  // asked before the job (AskTextModeChinese). Never kept beyond the job.
  int m_bWithoutChinese = 0;
};

}  // namespace kelvora
