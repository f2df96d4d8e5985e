# The save dialog and message boxes of the save command (widgets); the rest of the export is
# its own library, export/CMakeLists.txt.
set(LABRIK_EXPORT_SOURCES
  SaveHtmlDialogs.cpp
)
