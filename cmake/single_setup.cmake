# The single-file download, Whirlmark-<version>-Setup.exe beside the zip: Setup's wizard
# linked a second time with the medium's other files carried as a resource, packed by
# payload_pack (pack/payload.h), which is built for the build machine here. The files
# are taken from the staged medium, so signed programs are carried signed.
set(WHIRL_SINGLE_SETUP_NAME Whirlmark-${WHIRL_VERSION}-Setup)
set(WHIRL_SINGLE_SETUP ${CMAKE_BINARY_DIR}/${WHIRL_SINGLE_SETUP_NAME}.exe)

set(pack_dir ${PROJECT_SOURCE_DIR}/pack)
file(GLOB packer_headers ${pack_dir}/*.h)
whirl_host_tool(payload_pack INCLUDES ${pack_dir} HEADERS ${packer_headers}
  SOURCES ${PROJECT_SOURCE_DIR}/tools/payload_pack/payload_pack.cpp ${pack_dir}/pack.cpp
          ${pack_dir}/payload_maker.cpp ${pack_dir}/payload.cpp ${pack_dir}/unpack.cpp ${pack_dir}/code_filter.cpp)
set(packer ${payload_pack_host})

# The licence first, so that the wizard's licence page unpacks only that much; the
# saver after Uninstall, whose runtime code it shares.
set(carried "")
foreach(file license.txt readme.txt Uninstall.exe Whirlmark.scr)
  list(APPEND carried ${WHIRL_MEDIUM}/${file})
endforeach()
set(payload ${CMAKE_BINARY_DIR}/carried_files.bin)
add_custom_command(OUTPUT ${payload}
  COMMAND ${packer} ${payload} ${carried}
  DEPENDS ${packer} medium ${carried} $<TARGET_FILE:Uninstall> $<TARGET_FILE:Whirlmark>
  COMMENT "Packing the medium's files for ${WHIRL_SINGLE_SETUP_NAME}.exe" VERBATIM)
add_custom_target(carried_files DEPENDS ${payload})
add_dependencies(carried_files medium)

set(carried_rc ${CMAKE_BINARY_DIR}/carried_files.rc)
file(WRITE ${carried_rc}.in "// The files the single-file Setup carries.\n#include \"resource.h\"\nIDR_CARRIED_FILES RCDATA \"${payload}\"\n")
configure_file(${carried_rc}.in ${carried_rc} COPYONLY)
set_property(SOURCE ${carried_rc} APPEND PROPERTY OBJECT_DEPENDS ${payload})

whirl_program(SingleSetup SHIPPED DESCRIPTION "Setup utility" OUTPUT_NAME ${WHIRL_SINGLE_SETUP_NAME}
  MANIFEST requireAdministrator system
  SOURCES $<TARGET_OBJECTS:setup_program> ${PROJECT_SOURCE_DIR}/setup/setup.rc ${carried_rc}
  LIBS ${WHIRL_SETUP_LIBS})
target_include_directories(SingleSetup PRIVATE ${PROJECT_SOURCE_DIR}/setup)
set_target_properties(SingleSetup PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(SingleSetup carried_files)
