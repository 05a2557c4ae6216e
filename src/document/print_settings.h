// The print settings of the process: material and diameter, which pages, how, how many copies.
#pragma once

namespace kelvora {

enum class PrintMode : int { Graphic = 0, Text = 1 };

// The mode of a stored number (a project file's byte, a JSON value): odd is text, even is
// graphic, as a project file is written back.
inline PrintMode PrintModeOfCode(int code) {
  return code % 2 != 0 ? PrintMode::Text : PrintMode::Graphic;
}

struct PrintSettings {
  int material = 0;         // row of the material table; a file may carry any signed byte
  int diameter = 5;         // index into the material's diameter list
  int diameterTenths = 65;  // always DiameterTenths(material, diameter)
  bool selectedOnly = false;  // the selected pages, else all
  PrintMode printMode = PrintMode::Text;
  int copies = 1;        // 1..10
  bool clearPrinter = true;  // send the clear command before the first page
  bool dataOnly = false;     // send the pages without the final print command
  // A text job leaves the Chinese out without telling it page by page: the user chose so when
  // asked before the job (AskTextModeChinese). Never kept beyond the job.
  bool withoutChinese = false;
};

}  // namespace kelvora
