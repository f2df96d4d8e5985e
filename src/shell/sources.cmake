set(LABRIK_SHELL_SOURCES
  CommandBars.cpp CommandBars.h
  CommandDispatch.cpp CommandDispatch.h
  CommandLayout.cpp CommandLayout.h
  commandbars.qrc
  GridLines.cpp GridLines.h
  MainWindowProcedures.cpp MainWindowProcedures.h
  WebLinks.cpp WebLinks.h
  Splash.cpp Splash.h
  Form1.cpp Form1.h
  Main.cpp Main.h
  Options.cpp Options.h
  Prompt.cpp Prompt.h
  Settings.cpp Settings.h
  Twips.h
  Database.cpp Database.h
  SingleInstance.cpp SingleInstance.h
  VersionInfo.cpp VersionInfo.h
  shell.qrc
)
