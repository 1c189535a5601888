# Makes the demo: a Wine-style prefix holding the two component files, and a
# sample disc mapped as its CD-ROM drive D: with setup folders for several
# programs, named in the disc's own letter case as plain ISO 9660 discs show
# them. Each setup program is the native stand-in SETUP_PROGRAM.
#   cmake -DDEMO_DIR=<folder> -DSETUP_PROGRAM=<file> -P MakeDemo.cmake

set(prefix "${DEMO_DIR}/prefix")
set(disc "${DEMO_DIR}/disc")
file(REMOVE_RECURSE "${DEMO_DIR}")
file(MAKE_DIRECTORY "${prefix}/dosdevices" "${prefix}/drive_c/windows/system32")

foreach(component QVTextBox.ocx KMTextBox.ocx)
  file(WRITE "${prefix}/drive_c/windows/system32/${component}" "Zunel demo component\n")
endforeach()
file(CREATE_LINK ../drive_c "${prefix}/dosdevices/c:" SYMBOLIC)
file(CREATE_LINK ../../disc "${prefix}/dosdevices/d:" SYMBOLIC)
file(CREATE_LINK / "${prefix}/dosdevices/z:" SYMBOLIC)
file(WRITE "${prefix}/system.reg"
  "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
  "[Software\\\\Wine\\\\Drives] 1700000000\n#time=1da0000000000000\n\"d:\"=\"cdrom\"\n\n")

# folder on the disc | setup file name | program shown by the stand-in
set(programs
  "programas/oru/winoru|SETUP.EXE|ORU Zunel (Windows)"
  "programas/Cierre por Estacion|INSTALAR.EXE|Cierre por Estación"
  "programas/quintaria/winquin|setup.exe|Quintaria (Windows)"
  "programas/lucora/LUC_WIN|SETUP.EXE|Lúcora Zunel"
  "programas/vendaria|SETUP.EXE|Gestión Vendaria Zunel")
foreach(entry IN LISTS programs)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 folder)
  list(GET fields 1 setup)
  list(GET fields 2 name)
  file(MAKE_DIRECTORY "${disc}/${folder}")
  file(WRITE "${disc}/${folder}/LEAME.TXT" "Programa de instalación de ${name}.\n")
  file(COPY_FILE "${SETUP_PROGRAM}" "${disc}/${folder}/${setup}")
  file(CHMOD "${disc}/${folder}/${setup}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  file(WRITE "${disc}/${folder}/PROGRAMA.TXT" "${name}\n")
endforeach()
file(WRITE "${disc}/LEAME.TXT" "Disco de demostración de Zunel Software.\n")
message(STATUS "Demo prefix: ${prefix}")
