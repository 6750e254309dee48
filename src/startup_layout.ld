/* SPDX-License-Identifier: MIT */
/* Where the editor's code and data lie in the program file. The system maps a program's pages
   in blocks around each one it reads, so code that runs at every start is kept together (the
   shell, the splash, the settings and what they call), and the carried pictures and help pages,
   read only when shown, lie after everything else. Objects not named here lie as the linker
   places them; a name that no longer matches only loses the grouping. */
SECTIONS
{
  .text.vornak_start :
  {
    *(.text.startup .text.startup.*)
    *vornak.dir/main.cpp.o(.text .text._*)
    *qrc_*.cpp.o(.text .text._*)
    *libvornak_editor.a:main_window*.cpp.o(.text .text._*)
    *libvornak_editor.a:splash_window.cpp.o(.text .text._*)
    *libvornak_editor.a:startup_steps.cpp.o(.text .text._*)
    *libvornak_editor.a:document_manager*.cpp.o(.text .text._*)
    *(.text._ZN6vornak10MainWindow* .text._ZNK6vornak10MainWindow*)
    *(.text._ZN6vornak12SplashWindow* .text._ZNK6vornak12SplashWindow*)
    *(.text._ZN6vornak15DocumentManager* .text._ZNK6vornak15DocumentManager*)
    *libvornak_app.a:program_picture.cpp.o(.text .text._*)
    *libvornak_app.a:program_icon.cpp.o(.text .text._*)
    *libvornak_app.a:remembered_settings.cpp.o(.text .text._*)
    *libvornak_app.a:disk_watch.cpp.o(.text .text._*)
    *libvornak_app.a:recovery.cpp.o(.text .text._*)
    *libvornak_app.a:launcher.cpp.o(.text .text._*)
    *libvornak_base.a:settings.cpp.o(.text .text._*)
    *libvornak_base.a:qt_text.cpp.o(.text .text._*)
    *libvornak_base.a:file_io.cpp.o(.text .text._*)
    *libvornak_base.a:painted_icon.cpp.o(.text .text._*)
    *libvornak_widgets.a:editor_style.cpp.o(.text .text._*)
    *libvornak_widgets.a:help_window.cpp.o(.text .text._*)
    *libvornak_widgets.a:dialogs.cpp.o(.text .text._*)
    *(.text._ZN6vornak17PilotWindowValuesC*)
  }
}
INSERT BEFORE .text;
SECTIONS
{
  .rodata.resources : { *(.rodata._ZL16qt_resource_data) }
}
INSERT AFTER .gcc_except_table;
