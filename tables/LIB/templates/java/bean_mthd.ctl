
    /*
     * %_method_description%
     */
    @Override
    public Out_%_method_name% %_method_name%(In_%_method_name% in)
    {
        %_tarn_function_name%_RyFnc fnc = new %_tarn_function_name%_RyFnc(m_callMgr);
        Out_%_method_name% out = new Out_%_method_name%();
        String refused = null;
