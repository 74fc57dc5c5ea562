# Writes OUT: a C++ source holding each plan file of PLANS (separated by "|") as a string constant, so programs
# without Qt resources (calendar-cli) have the built-in plans too. Run at build time by CMakeLists.txt.
string(REPLACE "|" ";" PLANS "${PLANS}")
set(body "")
set(table "")
foreach(file ${PLANS})
    file(READ ${file} text)
    get_filename_component(name ${file} NAME)
    string(REPLACE ".plan.json" "" name ${name})
    string(MAKE_C_IDENTIFIER ${name} id)
    string(APPEND body "constexpr char k_${id}[] = R\"hsplan(${text})hsplan\";\n")
    string(APPEND table "    {\"${name}\", {k_${id}, sizeof k_${id} - 1}},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from calendar/plans/builtin/*.plan.json; do not edit.\n"
    "#include \"plans/builtin_plans.h\"\n\nnamespace hs::plans::detail {\nnamespace {\n${body}}\n"
    "extern const BuiltinPlan kBuiltinPlans[] = {\n${table}};\n"
    "extern const std::size_t kBuiltinPlanCount = sizeof kBuiltinPlans / sizeof kBuiltinPlans[0];\n}\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
