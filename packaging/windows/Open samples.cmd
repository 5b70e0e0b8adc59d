@echo off
rem Opens the sample set in the emulator, from wherever the zip was unpacked.
rem The first time, the sample's page files are written for this folder:
rem they name their skin and their links by full path. Every path is built
rem from this file's own folder and quoted; no block in parentheses holds
rem one, since a folder name with a ")" in it would end the block.
if exist "%~dp0samples\page01.pmd" goto open
"%~dp0samples\make_sample_pages.exe"
if errorlevel 1 goto failed
:open
start "" "%~dp0pelmemu.exe" "%~dp0samples\page01.pmd"
exit /b 0
:failed
echo The sample pages could not be written (the message above says why).
pause
exit /b 1
