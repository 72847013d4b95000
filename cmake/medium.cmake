# The installation medium: the programs Setup copies, with the licence and readme, and
# the administrative templates in policies/, in <build>/medium (WHIRL_MEDIUM_FILES lists
# them); cmake/release.cmake zips it. The x86_64 tree builds the same folder for the Wine
# tests.
set(WHIRL_MEDIUM ${CMAKE_BINARY_DIR}/medium)
set(medium_programs "")
foreach(program Setup Uninstall Whirlmark)
  if(TARGET ${program})
    list(APPEND medium_programs $<TARGET_FILE:${program}>)
  endif()
endforeach()
file(GLOB medium_docs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.txt)
set(WHIRL_MEDIUM_FILES "")
foreach(file ${medium_docs})
  get_filename_component(name ${file} NAME)
  list(APPEND WHIRL_MEDIUM_FILES ${WHIRL_MEDIUM}/${name})
endforeach()
foreach(program Setup Uninstall Whirlmark)
  if(TARGET ${program})
    get_target_property(suffix ${program} SUFFIX)
    if(NOT suffix)
      set(suffix .exe)
    endif()
    list(APPEND WHIRL_MEDIUM_FILES ${WHIRL_MEDIUM}/${program}${suffix})
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/policies.cmake)
list(APPEND WHIRL_MEDIUM_FILES ${WHIRL_MEDIUM}/policies/Whirlmark.admx
  ${WHIRL_MEDIUM}/policies/en-US/Whirlmark.adml)
add_custom_target(medium ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WHIRL_MEDIUM}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${medium_programs} ${medium_docs} ${WHIRL_MEDIUM}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${WHIRL_POLICY_TEMPLATES} ${WHIRL_MEDIUM}/policies
  BYPRODUCTS ${WHIRL_MEDIUM_FILES}
  COMMENT "Installation medium in ${WHIRL_MEDIUM}")
add_dependencies(medium policy_templates)
foreach(program Setup Uninstall Whirlmark)
  if(TARGET ${program})
    add_dependencies(medium ${program})
  endif()
endforeach()
