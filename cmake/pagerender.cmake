# The page renderer, a Windows command-line program that draws pages with the
# emulator's own drawing code into PNG files through GDI+. Its code lives in
# a library that the window tests link too.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_library(pagerender_lib STATIC
        tools/pagerender/render_request.cpp
        tools/pagerender/render_run.cpp
        tools/pagerender/page_pictures.cpp
        tools/pagerender/contact_sheet.cpp
        tools/pagerender/pim_profiles.cpp
        tools/pagerender/png_file.cpp
    )
    target_link_libraries(pagerender_lib PUBLIC pelmemu_shell gdiplus)

    add_executable(pagerender tools/pagerender/main.cpp platform/memory_win32.cpp
        $<TARGET_OBJECTS:pelmemu_resources>)
    target_link_libraries(pagerender pagerender_lib)

    target_link_libraries(win_tests pagerender_lib)
    add_dependencies(win_tests pagerender)
    target_compile_definitions(win_tests PRIVATE PAGERENDER_EXE="$<TARGET_FILE:pagerender>")
endif()
