// The print settings of the process: material and diameter, which pages, how, how many copies.
#pragma once

namespace kelvora {

enum PrintMode : int { PRINTMODE_GRAPHIC = 0, PRINTMODE_TEXT = 1 };

struct PrintSettings {
  int material = 0;         // row of the material table; a file may carry any signed byte
  int diameter = 5;         // index into the material's diameter list
  int diameterTenths = 65;  // always DiameterTenths(material, diameter)
  int selectedOnly = 0;     // 0 all pages, 1 the selected pages
  int printMode = PRINTMODE_TEXT;
  int copies = 1;        // 1..10
  int clearPrinter = 1;  // send the clear command before the first page
  int dataOnly = 0;      // send the pages without the final print command
  // A text job leaves the Chinese out without telling it page by page: the user chose so when
  // asked before the job (AskTextModeChinese). Never kept beyond the job.
  int withoutChinese = 0;
};

}  // namespace kelvora
