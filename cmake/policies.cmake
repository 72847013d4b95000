# The administrative templates of the saver's policies, made from the settings table by
# tools/policy_templates built for the build machine (as model_inspect is, cmake/art.cmake).
# WHIRL_POLICY_TEMPLATES names the folder that holds them: Whirlmark.admx and
# en-US/Whirlmark.adml. The medium copies it to policies/; so does any other package.
set(WHIRL_POLICY_TEMPLATES ${CMAKE_BINARY_DIR}/policies)
find_program(WHIRL_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(policy_tool_dir ${PROJECT_SOURCE_DIR}/tools/policy_templates)
set(policy_sources ${policy_tool_dir}/main.cpp ${policy_tool_dir}/policy_templates.cpp
    ${PROJECT_SOURCE_DIR}/saver/host/settings.cpp)
set(policy_headers ${policy_tool_dir}/policy_templates.h ${PROJECT_SOURCE_DIR}/saver/host/settings.h
    ${PROJECT_SOURCE_DIR}/saver/host/config_dialog_ids.h ${PROJECT_SOURCE_DIR}/saver/scene/texture_names.h)
set(policy_tool ${CMAKE_BINARY_DIR}/host/policy_templates)
add_custom_command(OUTPUT ${policy_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${WHIRL_HOST_CXX} -std=c++17 -O2 -Wall -Wextra -Werror -I${policy_tool_dir}
          -I${PROJECT_SOURCE_DIR}/saver/host -I${PROJECT_SOURCE_DIR}/saver/scene ${policy_sources} -o ${policy_tool}
  DEPENDS ${policy_sources} ${policy_headers}
  COMMENT "Building policy_templates for the build machine" VERBATIM)
add_custom_command(OUTPUT ${WHIRL_POLICY_TEMPLATES}/Whirlmark.admx ${WHIRL_POLICY_TEMPLATES}/en-US/Whirlmark.adml
  COMMAND ${policy_tool} ${WHIRL_POLICY_TEMPLATES}
  DEPENDS ${policy_tool}
  COMMENT "Administrative templates in ${WHIRL_POLICY_TEMPLATES}" VERBATIM)
add_custom_target(policy_templates DEPENDS ${WHIRL_POLICY_TEMPLATES}/Whirlmark.admx)
